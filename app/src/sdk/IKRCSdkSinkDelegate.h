#pragma once
// What the program's root sink may call back into the facade with.

class IKRCSdkSinkDelegate {
public:
    virtual ~IKRCSdkSinkDelegate() = default;
    virtual void onSdkSinkEvent() = 0;
    // What the SDK tells of the stored paired rooms it reads: held by another program (they come once it lets them
    // go), set aside as damaged, or read after they were held.
    enum class StoredRooms { Held, SetAside, Read };
    virtual void onStoredRooms(StoredRooms news) = 0;
};
