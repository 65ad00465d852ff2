#pragma once
// One page of the web remote's model: its name and its buttons in the order they were added.
#include "triggers/WebKeyedList.h"
#include "triggers/clsButtonInfo.h"
#include <QString>

class clsPageInfo
{
public:
    const QString &Name() const { return m_name; }
    void setName(const QString &value);

    void ClearButtons() { m_buttons.clear(); }
    void RemoveButton(const QString &buttonId) { m_buttons.remove(buttonId); }
    // A new button with default values; one of the same identifier goes.
    clsButtonInfo *AddButton(const QString &buttonId) { return m_buttons.add(buttonId); }
    // The button, or nothing when the identifier is not there.
    clsButtonInfo *Buttons(const QString &buttonId) const { return m_buttons.find(buttonId); }
    int buttonCount() const { return m_buttons.count(); }

    // {sID: "1", sName: "…"}
    const QString &EncodeJSON(const QString &pageId) const;
    // The texts of its buttons joined by "," CR LF; "" for a page without buttons.
    QString GetJSButtonArray(const QString &pageId) const;

private:
    QString m_name;
    WebKeyedList<clsButtonInfo> m_buttons;
    mutable QString m_text;
    mutable QString m_textId;
};
