#include "window_fixture.h"

#include "app/application.h"
#include "shell/dialogs.h"
#include "app_core/program_dir.h"
#include "documents/working_copy_writer.h"
#include "preview_ui/web_browser.h"
#include "scripted_dialogs.h"
#include "test_files.h"

#include <QDir>
#include <QFile>

namespace {

// The tag inspector reads its files on every caret move into a tag; a
// program folder without them would end in the error report.
void InstallShippedInspectorData(const QString &programDir)
{
    const QString from = QStringLiteral(SHIPPED_DATA_DIR "/Data/");
    const QString to = programDir + QStringLiteral("/Data/");
    QDir().mkpath(to + QStringLiteral("Taginspektor"));
    QFile::copy(from + QStringLiteral("basefonts.dat"), to + QStringLiteral("basefonts.dat"));
    const QDir tags(from + QStringLiteral("Taginspektor"));
    for (const QString &name : tags.entryList(QDir::Files))
        QFile::copy(tags.filePath(name), to + QStringLiteral("Taginspektor/") + name);
    // The checker's Czech messages.
    QDir().mkpath(to + QStringLiteral("Kontrola"));
    QFile::copy(from + QStringLiteral("Kontrola/tidy_cs.txt"), to + QStringLiteral("Kontrola/tidy_cs.txt"));
}

// A missing shortcut file is reported at start; the tests' program has
// one that gives no command a shortcut, so keys reach the editor as typed.
void InstallEmptyShortcuts(const QString &programDir)
{
    QDir().mkpath(programDir + QStringLiteral("/Userconfig"));
    QFile f(programDir + QStringLiteral("/Userconfig/zkratky.dat"));
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray("\r\n").repeated(61));
}

} // namespace

TWindowFixture::TWindowFixture(bool createNow)
{
    PrepareWebEngineEnvironment();
    SetProgramDir(m_program.path());
    InstallShippedInspectorData(m_program.path());
    InstallEmptyShortcuts(m_program.path());
    dialogs = InstallScriptedDialogs();
    if (createNow)
        create();
}

void TWindowFixture::create()
{
    CreateWindows();
}

TWindowFixture::~TWindowFixture()
{
    // Nothing may still be written into the folders about to go, nor a
    // failure of this test's reported in the next one.
    WorkingCopyWriter::DiscardAll();
    DestroyWindows();
    SetDialogs(nullptr);
}

QString TWindowFixture::writeDoc(const QString &name, const QByteArray &bytes) const
{
    return WriteFileBytes(m_docs.path() + u'/' + name, bytes);
}

void TWindowFixture::writeConfig(const QByteArray &ini) const
{
    WriteFileBytes(m_program.path() + QStringLiteral("/config.ini"), ini);
}

QByteArray ReadBytes(const QString &path)
{
    // A reader of a working copy waits for a write of it still under way.
    WorkingCopyWriter::Wait(path);
    return ReadFileBytes(path);
}
