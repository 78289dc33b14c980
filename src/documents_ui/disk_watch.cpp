#include "documents_ui/disk_watch.h"

#include "shell/dialogs.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "documents/working_copy_writer.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSet>
#include <QStatusBar>
#include <QTimer>

namespace DiskWatch {

namespace {

bool Checking = false; // a question is open: what it sets off waits for it
QSet<QString> Failing; // working copies whose last write failed
QSet<QString> Told;    // ... and the user has been told of
QSet<QString> Watched; // what the workspace's watcher has been given
// The system's watches are few and shared by every program of the user; past
// them Qt falls back to polling every file. The documents beyond these are
// checked when the program or the document becomes active and before a save.
constexpr int kMaxWatched = 256;

// The watcher and the two status-bar signs belong to the workspace window,
// made with it and gone with it.
QPointer<QWidget> Host;
QPointer<QStatusBar> Bar;

struct TWidgets {
    QFileSystemWatcher *watcher = nullptr;
    QLabel *notice = nullptr;
    QLabel *failure = nullptr;
    QTimer *noticeTimer = nullptr;
    QTimer *recheck = nullptr;
};

TWidgets Widgets()
{
    TWidgets w;
    if (!Host || !Bar)
        return w;
    w.watcher = Host->findChild<QFileSystemWatcher *>(QStringLiteral("DocumentWatcher"));
    if (w.watcher) {
        w.notice = Bar->findChild<QLabel *>(QStringLiteral("DiskNotice"));
        w.failure = Bar->findChild<QLabel *>(QStringLiteral("WorkingCopyFailure"));
        w.noticeTimer = Host->findChild<QTimer *>(QStringLiteral("DiskNoticeTimer"));
        w.recheck = Host->findChild<QTimer *>(QStringLiteral("DiskRecheckTimer"));
        return w;
    }
    // A new workspace window: nothing of an earlier one's documents holds.
    Failing.clear();
    Told.clear();
    Watched.clear();
    w.watcher = new QFileSystemWatcher(Host);
    w.watcher->setObjectName(QStringLiteral("DocumentWatcher"));
    w.notice = new QLabel(Bar);
    w.notice->setObjectName(QStringLiteral("DiskNotice"));
    w.failure = new QLabel(Bar);
    w.failure->setObjectName(QStringLiteral("WorkingCopyFailure"));
    w.failure->setStyleSheet(QStringLiteral("QLabel { color: white; background: #b00000; padding: 0 4px; }"));
    w.failure->hide();
    Bar->addPermanentWidget(w.notice);
    Bar->addPermanentWidget(w.failure);
    w.noticeTimer = new QTimer(Host);
    w.noticeTimer->setObjectName(QStringLiteral("DiskNoticeTimer"));
    w.noticeTimer->setSingleShot(true);
    w.noticeTimer->setInterval(10000);
    QLabel *notice = w.notice;
    QObject::connect(w.noticeTimer, &QTimer::timeout, notice, [notice] { notice->clear(); });
    // Editors and copy tools write a file in several steps: one look after
    // they are done.
    w.recheck = new QTimer(Host);
    w.recheck->setObjectName(QStringLiteral("DiskRecheckTimer"));
    w.recheck->setSingleShot(true);
    w.recheck->setInterval(150);
    QObject::connect(w.recheck, &QTimer::timeout, Host, [] { CheckAll(); });
    QTimer *recheck = w.recheck;
    QObject::connect(w.watcher, &QFileSystemWatcher::fileChanged, recheck, [recheck] { recheck->start(); });
    QObject::connect(w.watcher, &QFileSystemWatcher::directoryChanged, recheck, [recheck] { recheck->start(); });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, Host, [](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            CheckAll();
    });
    QObject::connect(&DocumentSession(), &TDocumentSession::workingCopyWritten, Host,
                     [](const QString &wc) { WriteSucceeded(wc); });
    return w;
}

int IndexOfWorkingCopy(const QString &wc)
{
    for (int i = 1; i <= Docs.OpenDocCount; ++i) {
        if (Docs.OpenFiles[i] == wc)
            return i;
    }
    return 0;
}

void ShowFailures()
{
    const TWidgets w = Widgets();
    if (!w.failure)
        return;
    QStringList names;
    for (int i = 1; i <= Docs.OpenDocCount; ++i) {
        if (Failing.contains(Docs.OpenFiles[i]))
            names << ExtractFileName(DocumentPath(Docs.OpenFiles[i]));
    }
    w.failure->setText(names.isEmpty() ? QString()
                                       : QStringLiteral("Pracovní kopii nelze zapsat: ") + names.join(QStringLiteral(", ")));
    w.failure->setVisible(!names.isEmpty());
}

// The file of document i as it is now, against what the program knows.
// deep: the content is compared even when size and time are the same.
DiskState::TChange Detect(int i, bool deep, TDiskStamp *now)
{
    const TDiskStamp &known = Docs.DocStates[i].Disk;
    const QString doc = DocumentPath(Docs.OpenFiles[i]);
    *now = DiskState::StampOf(doc, false);
    if (!known.Known)
        return DiskState::TChange::None;
    if (!deep && now->Exists && known.Exists && now->Size == known.Size && now->MTimeNs == known.MTimeNs)
        return DiskState::TChange::None;
    if (now->Exists)
        *now = DiskState::StampOf(doc, true);
    const DiskState::TChange change = DiskState::Compare(known, *now);
    if (change == DiskState::TChange::None && now->Exists)
        DocumentSession().SetDisk(i, *now); // touched only: the same text
    return change;
}

// Returns false when the document was reloaded (or is gone from the table).
bool Handle(int i, DiskState::TChange change, const TDiskStamp &now)
{
    const TDocState &s = Docs.DocStates[i];
    const QString wc = Docs.OpenFiles[i];
    const QString doc = DocumentPath(wc);
    const QString name = ExtractFileName(doc);
    if (change == DiskState::TChange::Deleted) {
        if (!s.GoneFromDisk) {
            DocumentSession().SetGoneFromDisk(i, true); // the grid marks it
            Notice(QStringLiteral("Soubor ") + name + QStringLiteral(" byl smazán jiným programem; uložením se vytvoří znovu."));
        }
        return true;
    }
    if (change != DiskState::TChange::Changed)
        return true;
    if (!s.Modified) {
        if (!ReloadDocument(i))
            return true;
        Notice(QStringLiteral("Soubor ") + name + QStringLiteral(" byl změněn jiným programem a byl znovu načten."));
        return false;
    }
    const TAnswer a = Dialogs().Confirm(
        QStringLiteral("Soubor ") + doc
            + QStringLiteral(" byl změněn jiným programem.\n\nAno: načíst soubor znovu (úpravy provedené v programu se "
                             "ztratí).\nNe: ponechat text programu (soubor se přepíše, až jej uložíte)."),
        TButtons::YesNo);
    // The table may have changed while the question was open.
    const int again = IndexOfWorkingCopy(wc);
    if (!again)
        return false;
    if (a == TAnswer::Yes) {
        if (ReloadDocument(again)) {
            Notice(QStringLiteral("Soubor ") + name + QStringLiteral(" byl znovu načten z disku."));
            return false;
        }
        return true;
    }
    // Kept: this state of the file is known now, and only the user's own
    // save writes over it.
    DocumentSession().SetDisk(again, now);
    DocumentSession().SetGoneFromDisk(again, false);
    return true;
}

} // namespace

void Install(QWidget *host, QStatusBar *statusBar)
{
    Host = host;
    Bar = statusBar;
}

void Remember(int i)
{
    if (i < 1 || i > Docs.OpenDocCount)
        return;
    const TDocState &s = Docs.DocStates[i];
    const QString doc = DocumentPath(Docs.OpenFiles[i]);
    DocumentSession().SetDisk(i, DiskState::StampOf(doc, true));
    if (s.GoneFromDisk && s.Disk.Exists)
        DocumentSession().SetGoneFromDisk(i, false);
    // One more file, not a look at all of them: a project opens thousands.
    const TWidgets w = Widgets();
    if (!w.watcher)
        return;
    QStringList added;
    if (s.Disk.Exists && !Watched.contains(doc))
        added << doc;
    const QString folder = QFileInfo(doc).absolutePath();
    if (!Watched.contains(folder))
        added << folder;
    if (Watched.size() + added.size() > kMaxWatched)
        return;
    if (!added.isEmpty()) {
        w.watcher->addPaths(added);
        for (const QString &p : std::as_const(added))
            Watched.insert(p);
    }
}

bool CheckBeforeSave(int i)
{
    if (i < 1 || i > Docs.OpenDocCount)
        return false;
    if (Checking)
        return true;
    QScopedValueRollback guard(Checking, true);
    TDiskStamp now;
    const DiskState::TChange change = Detect(i, true, &now);
    if (change == DiskState::TChange::Deleted)
        return true; // the save makes it again
    return Handle(i, change, now);
}

void CheckDocument(int i)
{
    if (Checking || i < 1 || i > Docs.OpenDocCount || Docs.DocStates[0].Loading)
        return;
    QScopedValueRollback guard(Checking, true);
    TDiskStamp now;
    const DiskState::TChange change = Detect(i, false, &now);
    Handle(i, change, now);
}

void CheckAll()
{
    if (Checking || Docs.DocStates[0].Loading)
        return;
    {
        QScopedValueRollback guard(Checking, true);
        // By working copy: a reload or a question may change the table.
        const QStringList open = Docs.OpenFiles.mid(1, Docs.OpenDocCount);
        for (const QString &wc : open) {
            const int i = IndexOfWorkingCopy(wc);
            if (!i)
                continue;
            TDiskStamp now;
            const DiskState::TChange change = Detect(i, false, &now);
            Handle(i, change, now);
        }
    }
    SyncWatches();
}

void SyncWatches()
{
    const TWidgets w = Widgets();
    if (!w.watcher)
        return;
    QSet<QString> wanted, folders;
    for (int i = 1; i <= Docs.OpenDocCount && wanted.size() + folders.size() < kMaxWatched; ++i) {
        const QString doc = DocumentPath(Docs.OpenFiles[i]);
        if (QFileInfo::exists(doc))
            wanted << doc;
        // The folder too: a file replaced through a rename is no longer the
        // one watched, and a deleted one that comes back is seen.
        folders << QFileInfo(doc).absolutePath();
    }
    wanted += folders;
    // A file replaced through a rename left the watcher: given again.
    const QStringList held = w.watcher->files() + w.watcher->directories();
    const QSet<QString> watched(held.begin(), held.end());
    QStringList gone;
    for (const QString &p : watched) {
        if (!wanted.contains(p))
            gone << p;
    }
    if (!gone.isEmpty())
        w.watcher->removePaths(gone);
    QStringList added;
    for (const QString &p : std::as_const(wanted)) {
        if (!watched.contains(p))
            added << p;
    }
    if (!added.isEmpty())
        w.watcher->addPaths(added);
    Watched = wanted;
}

void Notice(const QString &text)
{
    const TWidgets w = Widgets();
    if (!w.notice)
        return;
    w.notice->setText(text);
    w.noticeTimer->start();
}

QString NoticeText()
{
    const TWidgets w = Widgets();
    return w.notice ? w.notice->text() : QString();
}

void WriteFailed(const QString &wc, const QString &systemMessage, bool alreadyTold)
{
    Failing.insert(wc);
    ShowFailures();
    if (Told.contains(wc))
        return;
    Told.insert(wc);
    if (alreadyTold)
        return;
    Dialogs().Information(QStringLiteral("Pracovní kopii souboru ") + DocumentPath(wc)
                          + QStringLiteral(" nelze zapsat, ochrana neuloženého textu pro případ pádu programu "
                                           "nepracuje. Text zůstává v paměti programu; uložte jej, případně příkazem "
                                           "Uložit Jako... jinam.\n")
                          + systemMessage);
}

void WriteSucceeded(const QString &wc)
{
    if (!Failing.remove(wc) && !Told.remove(wc))
        return;
    Told.remove(wc);
    ShowFailures();
}

bool WriteFailing(const QString &wc)
{
    return Failing.contains(wc);
}

QString FailureText()
{
    const TWidgets w = Widgets();
    return w.failure && !w.failure->isHidden() ? w.failure->text() : QString();
}

void Forget(const QString &wc)
{
    Failing.remove(wc);
    Told.remove(wc);
    ShowFailures();
}

} // namespace DiskWatch
