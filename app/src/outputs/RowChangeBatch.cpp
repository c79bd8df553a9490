/*
 * Merges row ranges while a batch is open: 4 to 5 and 1 to 2 are told as 1 to 5.
 */
#include "outputs/RowChangeBatch.h"

#include <algorithm>

void RowChangeBatch::changed(int first, int last) {
    if (first < 0 || first > last) return;
    if (m_depth == 0) return m_tell(first, last);
    m_first = m_first < 0 ? first : std::min(m_first, first);
    m_last = std::max(m_last, last);
}

void RowChangeBatch::close() {
    if (m_depth == 0 || --m_depth > 0 || m_first < 0) return;
    const int first = m_first, last = m_last;
    // Cleared before telling, so the callback starts with nothing gathered.
    m_first = m_last = -1;
    m_tell(first, last);
}
