#pragma once
// One button of the web remote's model: what the remote shows of it. Its text in the page document
// is built on first use and kept until a property changes.
#include <QString>

class clsButtonInfo
{
public:
    // 0 a sequence (.ASQ), 1 a multi button (.MUL), 2 an AutoPilot (.ATO), 3 a timeline (.ASC).
    enum Type { Sequence = 0, Multi = 1, AutoPilot = 2, Timeline = 3 };

    const QString &Caption() const { return m_caption; }
    void setCaption(const QString &value);
    bool IsOn() const { return m_on; }
    void setIsOn(bool value);
    // Reported to the remote; nothing in the console locks a button for it.
    bool IsLocked() const { return m_locked; }
    void setIsLocked(bool value);
    int ButtonType() const { return m_type; }
    void setButtonType(int value);

    // {sPageID: "1", sButtonID: "2", sCaption: "…", bIsOn: …, bIsLocked: …, nButtonType: n}
    const QString &EncodeJSON(const QString &pageId, const QString &buttonId) const;

private:
    QString m_caption;
    bool m_on = false;
    bool m_locked = false;
    int m_type = Sequence;
    mutable QString m_text;
    mutable QString m_textIds; // the identifiers the cached text was built for
};
