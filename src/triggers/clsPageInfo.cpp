/*
 * Writes a page and its buttons as object texts, caching only the page's own text.
 */
#include "triggers/clsPageInfo.h"
#include "triggers/WebJson.h"

void clsPageInfo::setName(const QString &value)
{
    m_name = value;
    m_text.clear();
}

const QString &clsPageInfo::EncodeJSON(const QString &pageId) const
{
    if (m_text.isEmpty() || m_textId != pageId) {
        m_text = QStringLiteral("{sID: ") + WebJson::quoted(pageId) + QStringLiteral(", sName: ")
                 + WebJson::quoted(m_name) + QLatin1Char('}');
        m_textId = pageId;
    }
    return m_text;
}

QString clsPageInfo::GetJSButtonArray(const QString &pageId) const
{
    QString out;
    // Each button is asked on every call, so a changed button shows up without the page being
    // told.
    for (const auto &[buttonId, button] : m_buttons.entries()) {
        if (!out.isEmpty())
            out += QStringLiteral(",\r\n");
        out += button->EncodeJSON(pageId, buttonId);
    }
    return out;
}
