#include "outputs/RequestedChannels.h"

#include <QList>
#include <QTimer>

#include <algorithm>
#include <iterator>

#include "KRCSDKError.h"
#include "common/HwioRequestResults.h"

namespace {
struct Reason {
    int code;
    const char *text;
};
// The SDK's result codes of the NDI and Dante requests.
constexpr Reason kSdkReasons[] = {
    {KRCSDK::KRCSDKErrorFailed, "the room could not do it"},
    {KRCSDK::KRCSDKErrorNoPrivilege, "no privilege"},
    {KRCSDK::KRCSDKErrorNotSupported, "not supported"},
    {KRCSDK::KRCSDKErrorFeatureDisabled, "feature disabled"},
    {KRCSDK::KRCSDKErrorInvalidParameter, "invalid request"},
    {KRCSDK::KRCSDKErrorOperationNotAllowed, "not allowed"},
    {KRCSDK::KRCSDKErrorNotConnected, "room not connected"},
    {KRCSDK::KRCSDKErrorUnavailableInCurrentState, "not available now"},
    {KRCSDK::KRCSDKErrorNoLocalNetworkAudioDevice, "no Dante device"},
};
// The codes only NDI requests get.
constexpr Reason kNdiReasons[] = {
    {KRCSDK::KRCSDKErrorNDINotSupported, "NDI is not available in this meeting"},
    {KRCSDK::KRCSDKErrorNDISourceNotFound, "the room has no such NDI source"},
};
// The room's results of a hardware assignment.
constexpr Reason kHwioReasons[] = {
    {kHwioRequestNotSent, "not sent to the room"},
    {-1, "no reason given"},
    {1, "unknown device"},
    {2, "unknown channel"},
    {3, "invalid configuration"},
    {4, "invalid assignment"},
    {5, "device not reachable"},
    {6, "service unavailable"},
    {7, "not allowed"},
};

template <size_t N> const char *find(const Reason (&reasons)[N], int code) {
    const auto it =
        std::find_if(std::begin(reasons), std::end(reasons), [code](const Reason &r) { return r.code == code; });
    return it == std::end(reasons) ? nullptr : it->text;
}

const char *known(RequestedChannels::ResultCodes codes, int result) {
    using C = RequestedChannels::ResultCodes;
    if (codes == C::Hwio) return find(kHwioReasons, result);
    const char *text = codes == C::Ndi ? find(kNdiReasons, result) : nullptr;
    return text ? text : find(kSdkReasons, result);
}
} // namespace

QString RequestedChannels::refusalReason(ResultCodes codes, int result, bool withCode) {
    const char *text = known(codes, result);
    if (!text) return QStringLiteral("error %1").arg(result);
    return withCode ? QStringLiteral("%1 (%2)").arg(QLatin1String(text)).arg(result) : QString::fromLatin1(text);
}

QStringList RequestedChannels::refusalTexts(ResultCodes codes) {
    QStringList texts = {refusedText(noAnswerReason())};
    const auto add = [&texts](const auto &reasons) {
        for (const Reason &r : reasons)
            texts << refusedText(QString::fromLatin1(r.text));
    };
    if (codes == ResultCodes::Hwio) {
        add(kHwioReasons);
        return texts;
    }
    add(kSdkReasons);
    if (codes == ResultCodes::Ndi) add(kNdiReasons);
    return texts;
}

RequestedChannels::RequestedChannels(QObject *parent) : QObject(parent), m_timer(new QTimer(this)) {
    m_clock.start();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &RequestedChannels::expire);
}

// The timer runs while any request waits and is due no later than the oldest one's window ends: a request asked or
// answered meanwhile leaves it as it is (it may fire early, and expire() sets it for the oldest again), so a pass that
// asks for many channels at once pays no walk over every waiting request for each of them.
void RequestedChannels::ask(Key k) {
    m_asked.insert(k, m_clock.elapsed());
    if (!m_timer->isActive()) arm();
}

void RequestedChannels::answered(Key k) {
    if (m_asked.remove(k) && m_asked.isEmpty()) m_timer->stop();
}

void RequestedChannels::clear() {
    m_asked.clear();
    m_timer->stop();
}

void RequestedChannels::setWindow(int ms) {
    m_windowMs = std::max(0, ms);
    arm();
}

void RequestedChannels::expire() {
    const qint64 now = m_clock.elapsed();
    QList<Key> late;
    for (auto it = m_asked.cbegin(); it != m_asked.cend(); ++it)
        if (now - it.value() >= m_windowMs) late << it.key();
    // The oldest first, as they were asked; each is told once.
    std::sort(late.begin(), late.end(), [this](Key a, Key b) { return m_asked.value(a) < m_asked.value(b); });
    for (Key k : late)
        m_asked.remove(k);
    arm();
    for (Key k : late)
        emit unanswered(k);
    if (!late.isEmpty()) emit givenUp();
}

void RequestedChannels::arm() {
    if (m_asked.isEmpty()) {
        m_timer->stop();
        return;
    }
    const qint64 oldest = *std::min_element(m_asked.cbegin(), m_asked.cend());
    m_timer->start(int(std::max<qint64>(0, oldest + m_windowMs - m_clock.elapsed())));
}
