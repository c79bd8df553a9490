#pragma once
// What the program's root sink may call back into the facade with.

class IKRCSdkSinkDelegate {
public:
    virtual ~IKRCSdkSinkDelegate() = default;
    virtual void onSdkSinkEvent() = 0;
};
