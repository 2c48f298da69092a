#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the warnings logged while it lives; the previous message handler comes back after.
class WarningCapture {
public:
    WarningCapture() : m_previous(qInstallMessageHandler(&WarningCapture::handle)) {
        lines().clear();
        categories().clear();
    }
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;
    static QStringList& lines() {
        static QStringList captured;
        return captured;
    }
    // The logging category of each line, in the same order.
    static QStringList& categories() {
        static QStringList captured;
        return captured;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type != QtWarningMsg)
            return;
        lines() << message;
        categories() << QString::fromUtf8(context.category ? context.category : "");
    }
    QtMessageHandler m_previous;
};
