#pragma once
// Base of the room web protocol classes: holds the web-service API (not owned).

#include <webservice/ITXWebServiceAPI.h>

class kKRBaseProtocol {
public:
    kKRBaseProtocol() = default;
    virtual void Init(TX_webservice::ITXWebServiceAPI *api) { m_api = api; }
    virtual void Uninit() { m_api = nullptr; }
    virtual ~kKRBaseProtocol() = default;

    TX_webservice::ITXWebServiceAPI *GetAPI() const { return m_api; }

protected:
    TX_webservice::ITXWebServiceAPI *m_api = nullptr;
};
