#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the warnings logged while it lives; the previous message handler comes back after.
class WarningCapture {
public:
    WarningCapture() : m_previous(qInstallMessageHandler(&WarningCapture::handle)) { lines().clear(); }
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;
    static QStringList& lines() {
        static QStringList captured;
        return captured;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg)
            lines() << message;
    }
    QtMessageHandler m_previous;
};
