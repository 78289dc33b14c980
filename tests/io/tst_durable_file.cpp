// Whole-file replacement: the old text or the new one survives every fault,
// and the file keeps its mode, owner, links and names.
#include "io/durable_file.h"
#include "io/io_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using DurableFile::TStage;

namespace {

// Returns the marker "<unreadable>" when the file cannot be opened, so a missing file fails a
// comparison with a visible value instead of matching empty content.
QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A failed QVERIFY here returns only from this helper; the calling test is marked failed but keeps
// running.
void Put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Attribute(const QString &path, const char *name)
{
    QByteArray value(4096, '\0');
    const ssize_t n = ::getxattr(QFile::encodeName(path).constData(), name, value.data(), size_t(value.size()));
    return n < 0 ? QByteArray("<none>") : value.left(n);
}

// An access ACL in the kernel's form: version 2, then (tag, permissions, id)
// entries in order. It lets user 4321 write a file whose group may only read.
QByteArray AclGrantingOneUserWrite()
{
    QByteArray acl;
    // Appends the 32-bit value least significant byte first.
    auto put32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) acl.append(char((v >> (8 * i)) & 0xFF)); };
    auto entry = [&](quint16 tag, quint16 perm, quint32 id) {
        // Each entry is 8 bytes: the 16-bit tag and the 16-bit permissions, each low byte first,
        // then the 32-bit id.
        acl.append(char(tag & 0xFF)).append(char(tag >> 8)).append(char(perm & 0xFF)).append(char(perm >> 8));
        put32(id);
    };
    put32(2);
    entry(0x01, 6, 0xFFFFFFFF); // the owner: read, write
    entry(0x02, 6, 4321);       // user 4321: read, write
    entry(0x04, 4, 0xFFFFFFFF); // the owning group: read
    entry(0x10, 6, 0xFFFFFFFF); // the mask: read, write
    entry(0x20, 4, 0xFFFFFFFF); // others: read
    return acl;
}

struct stat Stat(const QString &path)
{
    // Zero-initialised, so a failed stat yields mode, owner and inode 0, and the comparisons fail
    // instead of reading garbage.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// What is in the folder besides the names the test made.
QStringList Leftovers(const QString &folder, const QStringList &expected)
{
    // Hidden catches dot-named temporary or backup files and System catches special entries such
    // as broken links, so no leftover of Write escapes the check.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // removeAll drops every copy of an expected name; whatever remains was left behind.
    for (const QString &e : expected)
        names.removeAll(e);
    return names;
}

} // namespace

// All test functions share one temporary folder, which cleanup empties after each of them.
class TestDurableFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

private slots:
    // Runs after every test function. It clears the injected fault so a fault row cannot leak into
    // later tests, and it deletes top-level files so each Leftovers check starts from an empty
    // folder. Subfolders and their contents are not touched.
    void cleanup()
    {
        DurableFile::FaultHook = nullptr;
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(path(name));
    }

    void aNewFileTakesTheUsualMode()
    {
        // Fixing the umask makes the expected 0644 independent of the runner's umask; it is
        // restored at once so later tests are unaffected.
        const mode_t mask = ::umask(022);
        DurableFile::Write(path(u"new.htm"_qs), "abc");
        ::umask(mask);
        QCOMPARE(Bytes(path(u"new.htm"_qs)), QByteArray("abc"));
        // & 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
        // bits.
        QCOMPARE(Stat(path(u"new.htm"_qs)).st_mode & 07777, mode_t(0644));
        QCOMPARE(Leftovers(dir.path(), {u"new.htm"_qs}), QStringList());
    }

    void replacingKeepsModeAndLeavesNothingBehind()
    {
        Put(path(u"a.htm"_qs), "old text");
        ::chmod(QFile::encodeName(path(u"a.htm"_qs)).constData(), 0640);
        DurableFile::Write(path(u"a.htm"_qs), "new");
        QCOMPARE(Bytes(path(u"a.htm"_qs)), QByteArray("new"));
        QCOMPARE(Stat(path(u"a.htm"_qs)).st_mode & 07777, mode_t(0640));
        QCOMPARE(Leftovers(dir.path(), {u"a.htm"_qs}), QStringList());
    }

    void ownerAndGroupStay()
    {
        if (::geteuid() != 0)
            QSKIP("only the superuser can give a file to someone else");
        Put(path(u"theirs.htm"_qs), "x");
        // Both ids differ from root's, so a replacement file created by the superuser would show
        // uid 0 and fail.
        QCOMPARE(::chown(QFile::encodeName(path(u"theirs.htm"_qs)).constData(), 1234, 4321), 0);
        DurableFile::Write(path(u"theirs.htm"_qs), "y");
        QCOMPARE(Stat(path(u"theirs.htm"_qs)).st_uid, uid_t(1234));
        QCOMPARE(Stat(path(u"theirs.htm"_qs)).st_gid, gid_t(4321));
    }

    void extendedAttributesAndTheAclStay()
    {
        const QString file = path(u"shared.htm"_qs);
        Put(file, "old text");
        const QByteArray name = QFile::encodeName(file);
        const QByteArray acl = AclGrantingOneUserWrite();
        // Setting the ACL is the probe for ACL support; a refusal skips the test rather than
        // failing it.
        if (::setxattr(name.constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) != 0)
            QSKIP("the file system of the temporary folder keeps no ACLs");
        QVERIFY(::setxattr(name.constData(), "user.xdg.origin.url", "https://example.cz/", 19, 0) == 0);
        const QByteArray aclBefore = Attribute(file, "system.posix_acl_access");
        // Captured after the ACL is set, because an access ACL's mask also shows in the group bits
        // of the mode.
        const mode_t modeBefore = Stat(file).st_mode & 07777;

        DurableFile::Write(file, "new text");

        QCOMPARE(Bytes(file), QByteArray("new text"));
        QCOMPARE(Attribute(file, "system.posix_acl_access"), aclBefore);
        QCOMPARE(Attribute(file, "user.xdg.origin.url"), QByteArray("https://example.cz/"));
        QCOMPARE(Stat(file).st_mode & 07777, modeBefore);
        QCOMPARE(Leftovers(dir.path(), {u"shared.htm"_qs}), QStringList());
    }

    void aSymbolicLinkStaysALink()
    {
        // The target lives in a subfolder so that the check on that folder shows whether
        // temporaries were made beside the target.
        QDir(dir.path()).mkdir(u"real"_qs);
        Put(path(u"real/page.htm"_qs), "old");
        QVERIFY(QFile::link(path(u"real/page.htm"_qs), path(u"link.htm"_qs)));
        DurableFile::Write(path(u"link.htm"_qs), "through the link");
        QVERIFY(QFileInfo(path(u"link.htm"_qs)).isSymLink());
        QCOMPARE(Bytes(path(u"real/page.htm"_qs)), QByteArray("through the link"));
        QCOMPARE(Leftovers(path(u"real"_qs), {u"page.htm"_qs}), QStringList());
        // Removed here because cleanup deletes only top-level files.
        QFile::remove(path(u"real/page.htm"_qs));
    }

    void aDanglingLinkCreatesItsTarget()
    {
        // The link points at a name that does not exist yet; Write must follow it and create
        // missing.htm, not replace the link.
        QVERIFY(QFile::link(path(u"missing.htm"_qs), path(u"dangling.htm"_qs)));
        DurableFile::Write(path(u"dangling.htm"_qs), "made");
        QVERIFY(QFileInfo(path(u"dangling.htm"_qs)).isSymLink());
        QCOMPARE(Bytes(path(u"missing.htm"_qs)), QByteArray("made"));
    }

    void everyHardLinkSeesTheNewText()
    {
        Put(path(u"one.htm"_qs), "old old old");
        QCOMPARE(::link(QFile::encodeName(path(u"one.htm"_qs)).constData(),
                        QFile::encodeName(path(u"two.htm"_qs)).constData()), 0);
        // An unchanged inode and a link count still at 2 prove the file was rewritten in place;
        // renaming a new file over one.htm would split the two names.
        const ino_t inode = Stat(path(u"one.htm"_qs)).st_ino;
        DurableFile::Write(path(u"one.htm"_qs), "new");
        QCOMPARE(Bytes(path(u"two.htm"_qs)), QByteArray("new"));
        QCOMPARE(Stat(path(u"one.htm"_qs)).st_ino, inode);
        QCOMPARE(Stat(path(u"one.htm"_qs)).st_nlink, nlink_t(2));
        QCOMPARE(Leftovers(dir.path(), {u"one.htm"_qs, u"two.htm"_qs}), QStringList());
    }

    // Each row makes one stage fail with one errno. The Backup and InPlace rows use a hard-linked
    // file, which the test above shows is rewritten in place.
    void aFaultLeavesTheOldText_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("hardLinked");
        QTest::newRow("no room for the temporary file") << int(TStage::Create) << ENOSPC << false;
        QTest::newRow("disk full while writing") << int(TStage::Write) << ENOSPC << false;
        QTest::newRow("sync fails") << int(TStage::Sync) << EIO << false;
        QTest::newRow("rename refused") << int(TStage::Rename) << EACCES << false;
        QTest::newRow("no room for the backup") << int(TStage::Backup) << ENOSPC << true;
        QTest::newRow("disk full in place") << int(TStage::InPlace) << ENOSPC << true;
    }
    void aFaultLeavesTheOldText()
    {
        QFETCH(int, stage);
        QFETCH(int, error);
        QFETCH(bool, hardLinked);
        // The new text is longer than the old, so a truncated or half-written result cannot equal
        // the old text.
        Put(path(u"doc.htm"_qs), "the old text");
        QStringList names{u"doc.htm"_qs};
        if (hardLinked) {
            QCOMPARE(::link(QFile::encodeName(path(u"doc.htm"_qs)).constData(),
                            QFile::encodeName(path(u"other.htm"_qs)).constData()), 0);
            names << u"other.htm"_qs;
        }
        // The hook is asked at each stage and returns the errno to inject only for the row's
        // stage, and 0 for every other stage. cleanup resets it.
        DurableFile::FaultHook = [stage, error](TStage s, const QString &) { return int(s) == stage ? error : 0; };
        // Stays false if Write returns normally, which fails the check below.
        bool thrown = false;
        try {
            DurableFile::Write(path(u"doc.htm"_qs), "the new, longer text");
        } catch (const EInOutError &e) {
            thrown = true;
            QVERIFY(!e.systemMessage().isEmpty());
            QCOMPARE(e.path(), path(u"doc.htm"_qs));
        }
        QVERIFY(thrown);
        // Every name, including the second hard link, must still hold the old text.
        for (const QString &name : names)
            QCOMPARE(Bytes(path(name)), QByteArray("the old text"));
        QCOMPARE(Leftovers(dir.path(), names), QStringList());
    }

    void aFolderIsNoFile()
    {
        // A folder with a file-like name must be refused; it is removed afterwards because cleanup
        // deletes only files.
        QDir(dir.path()).mkdir(u"sub.htm"_qs);
        QVERIFY_THROWS_EXCEPTION(EInOutError, DurableFile::Write(path(u"sub.htm"_qs), "x"));
        QDir(dir.path()).rmdir(u"sub.htm"_qs);
    }

    void aMissingFolderIsAnError()
    {
        // The parent folder does not exist, so no temporary file can be made beside the target.
        QVERIFY_THROWS_EXCEPTION(EInOutError, DurableFile::Write(path(u"gone/a.htm"_qs), "x"));
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDurableFile)
#include "tst_durable_file.moc"
