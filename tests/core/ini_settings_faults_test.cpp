// ruz.ini files as editors leave them: the settings they hold must be read, and a write must keep
// the file the operator made.
#include "common/TestFiles.h"
#include "core/MainState.h"
#include "platform/IniFile.h"
#include <QTemporaryDir>

namespace
{

// Editors that save UTF-8 put a byte-order mark before the first section: its settings (the user
// lock and its password among them) must not be lost behind it.
TEST(IniSettingsFaults, AByteOrderMarkDoesNotHideTheFirstSection)
{
    QTemporaryDir dir;
    const QString ruzIni = dir.filePath(QStringLiteral("ruz.ini"));
    const QByteArray original = "\xEF\xBB\xBF[Status]\r\ncurrentMode=User Only\r\ntheThing=secret\r\n[Main]\r\nX=1\r\n";
    writeAll(ruzIni, original);

    MainState state;
    state.loadFromIni(ruzIni);
    EXPECT_EQ(state.userMode, QStringLiteral("User Only"));
    EXPECT_EQ(state.passWord, QStringLiteral("secret"));

    ASSERT_TRUE(IniFile::write(ruzIni, QStringLiteral("Status"), QStringLiteral("theThing"), QStringLiteral("new")));
    EXPECT_EQ(readAll(ruzIni),
              QByteArray("\xEF\xBB\xBF[Status]\r\ncurrentMode=User Only\r\ntheThing=new\r\n[Main]\r\nX=1\r\n"));
}

} // namespace
