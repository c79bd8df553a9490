#pragma once
// Receives the transport library's callbacks for one connection and forwards them to the
// transport client's owner.

#include <vx/async_socket_sink_it.h>
#include <vx/ref_count_t.h>

#include "Network/IKRCTpSink.h"

namespace KRC {

class krc_socket_sink : public tnx::async_socket_sink_it, public tnx::ref_count_t<tnx::null_lock> {
public:
    krc_socket_sink() = default;

    void *query_interface(tnx::iid_t iid) override;
    void on_connect(int result, tnx::async_socket_it *socket, tnx::thread_wrapper_t *thread) override;
    int on_data_indicate(tnx::msg_db_t *msg, tnx::async_socket_it *socket, tnx::socket_ctx_t *remote) override;
    void on_send(int result, tnx::async_socket_it *socket) override;
    void on_close(int result, tnx::async_socket_it *socket) override;

    void SetSink(IKRCTpSink *sink) { m_sink = sink; }
    bool IsConnected() const { return m_connected; }
    void SetConnected(bool connected) { m_connected = connected; }

protected:
    ~krc_socket_sink() override = default; // through release()

private:
    IKRCTpSink *m_sink = nullptr; // not owned
    bool m_connected = false;
};

} // namespace KRC
