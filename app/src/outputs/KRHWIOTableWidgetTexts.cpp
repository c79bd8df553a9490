// The HWIO table's texts of channel directions, video and audio settings, and their conversions back to values.

#include "outputs/KRHWIOTableWidget.h"

#include <QStringList>

// A channel with both directions lists Output before Input. An unknown modality gives an empty
// list, so such a channel offers no direction at all.
QList<QString> KRHWIOTableWidget::getAvailableModes(const KRCSDK::HWIOChannelModality &modality) {
    switch (modality) {
    case 1:
        return {QStringLiteral("Input")};
    case 2:
        return {QStringLiteral("Output")};
    case 3:
        return {QStringLiteral("Output"), QStringLiteral("Input")};
    default:
        return {};
    }
}

// Unlike the settings texts below, an unknown connector gives a null string, not "ERROR".
QString KRHWIOTableWidget::connectorType_toStr(const KRCSDK::HWIOChannelConnectorType &connector) {
    switch (connector) {
    case 1:
        return QStringLiteral("SDI");
    case 2:
        return QStringLiteral("HDMI");
    case 3:
        return QStringLiteral("Ethernet");
    default:
        return QString();
    }
}

QString KRHWIOTableWidget::hwio_resolution_toStr(const KRCSDK::HWIOVideoResolution &resolution) {
    switch (resolution) {
    case 1:
        return QStringLiteral("720p");
    case 2:
        return QStringLiteral("1080p");
    case 3:
        return QStringLiteral("2160p");
    default:
        return QStringLiteral("ERROR");
    }
}

// The values do not rise with the rate: 4 is 60fps but 5 is 50fps, so they cannot be compared to
// order rates.
QString KRHWIOTableWidget::hwio_framerate_toStr(const KRCSDK::HWIOVideoFrameRate &frameRate) {
    switch (frameRate) {
    case 1:
        return QStringLiteral("25fps");
    case 2:
        return QStringLiteral("29.97fps");
    case 3:
        return QStringLiteral("30fps");
    case 4:
        return QStringLiteral("60fps");
    case 5:
        return QStringLiteral("50fps");
    case 6:
        return QStringLiteral("59.94fps");
    default:
        return QStringLiteral("ERROR");
    }
}

// The value is itself the channel count, so it is printed as it stands. The counts accepted here
// and in audioChannels_str_to_audioChannels must stay the same, or a text shown could not be read
// back.
QString KRHWIOTableWidget::hwio_channels_toStr(const KRCSDK::HWIOAudioChannels &channels) {
    switch (channels) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
        return QString::number(channels);
    default:
        return QStringLiteral("ERROR");
    }
}

QString KRHWIOTableWidget::hwio_sampleRate_toStr(const KRCSDK::HWIOAudioSampleRate &sampleRate) {
    return sampleRate == 48000 ? QStringLiteral("48000") : QStringLiteral("ERROR");
}

QString KRHWIOTableWidget::hwio_audioFormat_toStr(const KRCSDK::HWIOAudioFormat &format) {
    return format == 1 ? QStringLiteral("16bits PCM Interleaved") : QStringLiteral("ERROR");
}

// Channels 2, rate 48000 and format 1 give "2 channel(s) / 48000 / 16bits PCM Interleaved".
// fullAudioSettings_str_to_audioSettings splits this at the slashes, so no part may contain one.
QString KRHWIOTableWidget::hwioAudioSettings_toStr(KRCSDK::HWIOAudioSettings &settings) {
    return hwio_channels_toStr(KRCSDK::HWIOAudioChannels(settings.channels)) + QStringLiteral(" channel(s) / ") +
           hwio_sampleRate_toStr(KRCSDK::HWIOAudioSampleRate(settings.sampleRate)) + QStringLiteral(" / ") +
           hwio_audioFormat_toStr(KRCSDK::HWIOAudioFormat(settings.format));
}

// Resolution 2 with frame rate 3 gives "1080p30fps", with no separator. The resolution box finds
// its chosen item by this exact text, so its items must be spelled the same way.
QString KRHWIOTableWidget::hwioVideoSettings_toStr(const KRCSDK::HWIOVideoSettings &settings) {
    return hwio_resolution_toStr(KRCSDK::HWIOVideoResolution(settings.resolution)) +
           hwio_framerate_toStr(KRCSDK::HWIOVideoFrameRate(settings.frameRate));
}

// The match is exact: "02" or " 2" gives 0, as does "ERROR".
int KRHWIOTableWidget::audioChannels_str_to_audioChannels(const QString &text) {
    for (int n : {1, 2, 4, 8, 16, 32})
        if (text == QString::number(n)) return n;
    return 0;
}

int KRHWIOTableWidget::sampleRate_str_to_sampleRate(const QString &text) {
    return text == QLatin1String("48000") ? 48000 : 0;
}

int KRHWIOTableWidget::audioFormat_str_to_audioFormat(const QString &text) {
    return text == QLatin1String("16bits PCM Interleaved") ? 1 : 0;
}

// These values are not the audio box's indexes: Mixed is item 1 there but 3 here, ISO item 2 but 1
// here. "Disabled" and any unknown text give 0.
int KRHWIOTableWidget::audiomix_str_to_audioAssignmentType(const QString &text) {
    if (text == QLatin1String("ISO")) return 1;
    if (text == QLatin1String("Mixed")) return 3;
    if (text == QLatin1String("Input")) return 2;
    return 0;
}

// A text without exactly three pieces returns the settings as constructed. With three, a piece
// that cannot be read sets just its own field to 0.
KRCSDK::HWIOAudioSettings KRHWIOTableWidget::fullAudioSettings_str_to_audioSettings(const QString &text) {
    KRCSDK::HWIOAudioSettings settings;
    const QStringList pieces = text.split(QLatin1Char('/'));
    if (pieces.size() != 3) return settings;
    // "2 channel(s) " is cut at its first space, leaving "2"; a leading space would leave an empty
    // piece and so 0 channels.
    settings.channels = audioChannels_str_to_audioChannels(pieces[0].split(QLatin1Char(' ')).first().trimmed());
    settings.sampleRate = sampleRate_str_to_sampleRate(pieces[1].trimmed());
    settings.format = audioFormat_str_to_audioFormat(pieces[2].trimmed());
    return settings;
}

QList<QList<QString>> KRHWIOTableWidget::getSupportedAudioConfigurations(const KRCSDK::HWIOChannelInfo &channel) {
    auto texts = [](const std::vector<KRCSDK::HWIOAudioSettings> &list) {
        QList<QString> out;
        // Taken by value because hwioAudioSettings_toStr needs a non-const reference, which the
        // const list cannot give.
        for (KRCSDK::HWIOAudioSettings s : list) {
            const QString error = QStringLiteral("ERROR");
            // One unknown part drops the whole entry, so an index in the result may not match the
            // channel's own list.
            if (hwio_channels_toStr(KRCSDK::HWIOAudioChannels(s.channels)) == error ||
                hwio_sampleRate_toStr(KRCSDK::HWIOAudioSampleRate(s.sampleRate)) == error ||
                hwio_audioFormat_toStr(KRCSDK::HWIOAudioFormat(s.format)) == error)
                continue;
            out << hwioAudioSettings_toStr(s);
        }
        return out;
    };
    const QList<QString> outputs = texts(channel.supportedOutputAudioSettings);
    const QList<QString> inputs = texts(channel.supportedInputAudioSettings);
    // Callers tell the two lists apart by position alone: inputs at 0, outputs at 1, either
    // possibly empty.
    return {inputs, outputs};
}
