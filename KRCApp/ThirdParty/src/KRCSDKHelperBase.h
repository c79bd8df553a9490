#pragma once
// Common base of every object of the public layer: the room it serves, the class name under which
// its operations are tracked, a weak self-reference for callbacks that must not outlive it, and the
// life-cycle operations its owner calls. Only the owner, which can name the pass key, builds one:
// as a shared object (so the self-reference is set), then Initialize().

#include <memory>
#include <utility>

#include <pmx/CStringT.h>

namespace KRCSDK {

template <typename T> class KRCSDKHelperBase : public std::enable_shared_from_this<T> {
public:
    // Pass key: the first argument of every derived constructor. Only CreateHelper makes one, so an object
    // of the public layer is always a shared object, initialised by its owner.
    class Private {
        friend class KRCSDKHelperBase<T>;
        Private() = default;
    };

    KRCSDKHelperBase(Private, const Pmx::CStringT<char> &roomID) : m_roomID(roomID) {}

    // Builds the object as a shared object and initialises it.
    template <typename... Args>
    static std::shared_ptr<T> CreateHelper(const Pmx::CStringT<char> &roomID, Args &&...args) {
        auto object = std::make_shared<T>(Private(), roomID, std::forward<Args>(args)...);
        object->Initialize();
        return object;
    }

    virtual void Initialize() {}
    virtual void CleanupPreMeetingData() {}
    virtual void CleanupMeetingData() {}

    std::weak_ptr<T> GetWeakPtr() { return this->weak_from_this(); }

    const Pmx::CStringT<char> &GetRoomID() const { return m_roomID; }

protected:
    ~KRCSDKHelperBase() = default;

    // The application-level notification centre's name until a constructor sets the room.
    Pmx::CStringT<char> m_roomID = "KRCAppDefaultKaloRoomService";
    Pmx::CStringT<char> m_className;
};

} // namespace KRCSDK
