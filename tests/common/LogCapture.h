#pragma once
// What the program logged in one category, read by a test (one capture at a time).
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <functional>

// The messages of one logging category while it lives, debug included.
class LogCapture
{
public:
    explicit LogCapture(const char *category) : m_category(category)
    {
        s_current = this;
        QLoggingCategory::setFilterRules(QStringLiteral("%1.debug=true").arg(QLatin1String(category)));
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_current = nullptr;
    }
    QStringList debug, warnings;
    // Called with each message as it is logged, to look at what the program was doing then.
    std::function<void(const QString &)> onMessage;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (!s_current || qstrcmp(context.category, s_current->m_category) != 0)
            return;
        (type == QtDebugMsg ? s_current->debug : s_current->warnings).append(text);
        if (s_current->onMessage)
            s_current->onMessage(text);
    }
    static inline LogCapture *s_current = nullptr;
    const char *m_category;
    QtMessageHandler m_previous = nullptr;
};
