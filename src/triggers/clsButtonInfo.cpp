/*
 * Holds one button's state and writes it as an object text that is cached: a change of state
 * empties the text, and EncodeJSON builds it again when it is empty or asked for under other
 * identifiers.
 */
#include "triggers/clsButtonInfo.h"
#include "triggers/WebJson.h"

void clsButtonInfo::setCaption(const QString &value)
{
    m_caption = value;
    m_text.clear();
}

void clsButtonInfo::setIsOn(bool value)
{
    // Every page shown sets the state of every button: the text stays while it holds.
    if (m_on == value)
        return;
    m_on = value;
    m_text.clear();
}

void clsButtonInfo::setIsLocked(bool value)
{
    m_locked = value;
    m_text.clear();
}

void clsButtonInfo::setButtonType(int value)
{
    m_type = value;
    m_text.clear();
}

const QString &clsButtonInfo::EncodeJSON(const QString &pageId, const QString &buttonId) const
{
    // The zero character keeps the identifiers apart: page "1" with button "23" would otherwise
    // share a key with page "12" and button "3".
    const QString ids = pageId + QChar(0) + buttonId;
    if (m_text.isEmpty() || m_textIds != ids) {
        m_text = QStringLiteral("{sPageID: ") + WebJson::quoted(pageId) + QStringLiteral(", sButtonID: ")
                 + WebJson::quoted(buttonId) + QStringLiteral(", sCaption: ") + WebJson::quoted(m_caption)
                 + QStringLiteral(", bIsOn: ") + WebJson::boolean(m_on) + QStringLiteral(", bIsLocked: ")
                 + WebJson::boolean(m_locked) + QStringLiteral(", nButtonType: ") + QString::number(m_type)
                 + QLatin1Char('}');
        m_textIds = ids;
    }
    return m_text;
}
