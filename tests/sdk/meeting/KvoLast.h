#pragma once
// What a room's store last posted under one change-notification name: the new value of the latest
// KRCKVONotification<T> on the room's notification centre, and how many were posted. For the fields that
// the store gives no read of, and that observers learn only from their notifications.

#include <optional>
#include <string>

#include "Util/KRCNotification.h"
#include "Util/KRCNotificationCenter.h"

namespace meetingtest {

template <typename T> class KvoLast {
public:
    KvoLast(const std::string &roomId, const std::string &name) : m_roomId(roomId) {
        Centre()->AddObserver(name, this, [this](KRC::KRCNotification *n) {
            if (auto *kvo = dynamic_cast<KRC::KRCKVONotification<T> *>(n)) {
                last = kvo->GetNewValue();
                ++posts;
            }
        });
    }
    ~KvoLast() { Centre()->RemoveObserver(this); }
    KvoLast(const KvoLast &) = delete;
    KvoLast &operator=(const KvoLast &) = delete;

    std::optional<T> last;
    int posts = 0;

private:
    KRC::KRCNotificationCenter *Centre() const {
        return KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(m_roomId);
    }
    std::string m_roomId;
};

} // namespace meetingtest
