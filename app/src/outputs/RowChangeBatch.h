#pragma once
// The rows of an output model changed while a batch is open, told as one change of the rows from the first to the
// last when the batch closes: a pass that fills many channels of a table has its views redraw and follow it once
// instead of once for each channel. Outside a batch each change is told at once.

#include <functional>
#include <utility>

class RowChangeBatch {
public:
    // `tell(first, last)`: the rows from `first` to `last` changed.
    explicit RowChangeBatch(std::function<void(int first, int last)> tell) : m_tell(std::move(tell)) {}

    // The rows changed: told now, or when the open batch closes.
    void changed(int first, int last);
    // Batches nest: the outermost close tells what they gathered.
    void open() { ++m_depth; }
    void close();

private:
    std::function<void(int, int)> m_tell;
    int m_depth = 0;
    int m_first = -1; // -1: no row changed in the open batch
    int m_last = -1;
};
