#pragma once
// Name resolution through c-ares, driven synchronously on the calling thread.

class kCaresDnsQueryCallback {
public:
    virtual ~kCaresDnsQueryCallback() = default;
    // status 1 with an address of the family, or -1 with none.
    virtual void onDnsResult(int status, const void *address, int addressFamily) = 0;
};

class kCaresResolver {
public:
    kCaresResolver();
    // Runs one query; 0 when no channel could be made, else 1 (the outcome goes to the target).
    int resolve(const char *name, int family, int waitSec);

    int status = 0; // 0 running, 1 address arrived, -1 failed
    kCaresDnsQueryCallback *target = nullptr;
};
