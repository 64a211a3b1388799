/*
 * Supplies the ground that tests stand on: fixtures, temporary folders, readable failure messages,
 * child processes, and files that fail in chosen ways. TempFolder sends its writes and copies
 * through Path and Write, and helpers such as WriteCommentaryFolder build on those.
 * UnreadableAfter is the involved part: it mounts a small FUSE file system, forks a child that
 * answers the kernel in ServeFuse, and links the wanted path to the file served there.
 * UnreadableAfter and FileSizeLimit change state outside their own object and undo it in their
 * destructors, so they must live as long as the condition is needed.
 */
#include "TestSupport.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fuse.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

QString FixturePath(const QString& relative)
{
    const QString base = QStringLiteral(QUORVANE_FIXTURES);
    return relative.isEmpty() ? base : base + QLatin1Char('/') + relative;
}

QByteArray FixtureBytes(const QString& relative)
{
    QFile file(FixturePath(relative));
    // A missing fixture fails the test without stopping it; the caller then goes on with empty
    // bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

// GoogleTest finds these PrintTo overloads by argument type; without this one it would print a
// QString as a list of characters.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(FileProblem::Kind kind, std::ostream* out)
{
    *out << (kind == FileProblem::Kind::Missing ? "Missing" : "Unreadable");
}

// An item for John 3:16 with equal start and end prints as {"John 3:16" book "John" 3:16-3:16};
// "continues" and "unresolvable" appear only when they apply.
void PrintTo(const ReferenceItem& item, std::ostream* out)
{
    *out << "{\"" << item.Text.toStdString() << "\" " << (item.ContinuesBook ? "continues " : "") << "book \""
         << item.Book.toStdString() << "\" " << item.Chapter << ":" << item.Verse << "-" << item.ChapterEnd << ":"
         << item.VerseEnd << (item.Resolvable ? "" : " unresolvable") << "}";
}

void PrintTo(const FileProblem& problem, std::ostream* out)
{
    PrintTo(problem.What, out);
    *out << ' ';
    PrintTo(problem.Path, out);
    *out << " (";
    PrintTo(problem.Reason, out);
    *out << ')';
}

// Drops path and reason, so a test can compare the kind alone; no problem stays nullopt.
std::optional<FileProblem::Kind> ProblemKind(const std::optional<FileProblem>& problem)
{
    if (!problem)
        return std::nullopt;
    return problem->What;
}

TempFolder::TempFolder()
{
    // A constructor has no result to return, so the failure is recorded in the running test.
    if (!m_dir.isValid())
        ADD_FAILURE() << "cannot create a temporary folder";
}

QString TempFolder::Path(const QString& relative) const
{
    return relative.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + relative;
}

void TempFolder::Write(const QString& relative, const QByteArray& bytes) const
{
    const QString path = Path(relative);
    // Creates the parent folders first, since opening a file for writing does not make them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    file.write(bytes);
}

// A file that cannot be opened gives empty bytes and no test failure, so a missing file looks the
// same as an empty one.
QByteArray TempFolder::Read(const QString& relative) const
{
    QFile file(Path(relative));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void TempFolder::CopyFixture(const QString& fixture, const QString& as) const
{
    CopyFolder(FixturePath(fixture), as);
}

void TempFolder::CopyFolder(const QString& source, const QString& as) const
{
    // Lists files only, hidden ones included; folders come into being through Write, so empty
    // folders are not copied.
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << file.toStdString();
            continue;
        }
        // Cutting off the source prefix leaves the slash in place: with source "/fx/a" and `as`
        // "copy", the file "/fx/a/oldtest/map.dat" goes to "copy/oldtest/map.dat".
        Write(as + file.mid(source.size()), in.readAll());
    }
}

// The link leads to the memory of whichever process opens it. Opening works, but reading from
// offset 0 fails because nothing is mapped at that address. Unlike permission bits, this also
// holds for root. The old file is removed first because QFile::link does not overwrite.
bool MakeUnreadable(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    return QFile::link(QStringLiteral("/proc/self/mem"), path);
}

namespace {

// The FUSE file system of UnreadableAfter: a root folder holding one file,
// "data", whose bytes are `head` and whose reads past it fail with EIO. It
// runs in a forked child, so it uses system calls and no allocation.
constexpr std::uint64_t DataNode = 2;
constexpr char DataName[] = "data";

// Describes either of the two nodes. Blocks are counted in units of 512 bytes, rounded up: a size
// of 65546 gives (65546 + 511) / 512 = 129.
void FillAttr(fuse_attr& attr, std::uint64_t node, std::uint64_t size)
{
    std::memset(&attr, 0, sizeof attr);
    attr.ino = node;
    attr.mode = node == FUSE_ROOT_ID ? (S_IFDIR | 0755) : (S_IFREG | 0644);
    attr.nlink = node == FUSE_ROOT_ID ? 2 : 1;
    attr.size = node == FUSE_ROOT_ID ? 0 : size;
    attr.blocks = (attr.size + 511) / 512;
    attr.blksize = 4096;
}

// Sends one reply in a single writev, as the FUSE device takes a message whole. `error` is zero or
// a negative errno, and an error reply carries the header alone. `unique` must repeat the number
// of the request it answers. A 10-byte read is sent with len 16 + 10 = 26.
void FuseReply(int fd, std::uint64_t unique, int error, const void* data = nullptr, std::size_t size = 0)
{
    fuse_out_header out{};
    out.len = static_cast<std::uint32_t>(sizeof out + (error == 0 ? size : 0));
    out.error = error;
    out.unique = unique;
    iovec parts[2] = {{&out, sizeof out}, {const_cast<void*>(data), size}};
    [[maybe_unused]] const ssize_t written = writev(fd, parts, error == 0 && size > 0 ? 2 : 1);
}

// Directory entries ".", ".." and "data" from entry `from` on, into `out`.
std::size_t FillDirectory(char* out, std::size_t room, std::uint64_t from)
{
    struct Entry {
        const char* name;
        std::uint64_t node;
        std::uint32_t type;
    };
    const Entry entries[] = {{".", FUSE_ROOT_ID, DT_DIR}, {"..", FUSE_ROOT_ID, DT_DIR}, {DataName, DataNode, DT_REG}};
    std::size_t used = 0;
    for (std::uint64_t i = from; i < 3; ++i) {
        const std::size_t length = std::strlen(entries[i].name);
        // Records are padded to 8 bytes: "data" needs 24 + 4 = 28 and takes 32.
        const std::size_t size = FUSE_DIRENT_ALIGN(FUSE_NAME_OFFSET + length);
        // An entry that does not fit is left for the next request, which starts again at its
        // index.
        if (used + size > room)
            break;
        std::memset(out + used, 0, size);
        auto* entry = reinterpret_cast<fuse_dirent*>(out + used);
        entry->ino = entries[i].node;
        // The kernel sends this value back as the offset of its next request, so it names the
        // entry after this one. After "data" it is 3, the loop does not run, and the empty reply
        // ends the listing.
        entry->off = i + 1;
        entry->namelen = static_cast<std::uint32_t>(length);
        entry->type = entries[i].type;
        std::memcpy(entry->name, entries[i].name, length);
        used += size;
    }
    return used;
}

// The child's whole life: read a request, answer it, repeat. It leaves only through _exit, so the
// destructors and exit handlers copied from the test process do not run a second time.
[[noreturn]] void ServeFuse(int fd, const QByteArray& head, char* buffer, std::size_t bufferSize,
                            volatile int* attempts)
{
    const std::uint64_t headSize = static_cast<std::uint64_t>(head.size());
    // The announced size is 64 KiB more than the bytes that can be read. With a head of 10 bytes
    // the file claims 65546, so a reader at offset 10 meets an error and not the end of the file.
    const std::uint64_t fileSize = headSize + 64 * 1024;
    for (;;) {
        const ssize_t got = read(fd, buffer, bufferSize);
        // None of these ends the connection: the read was interrupted, had nothing to give, or its
        // request was withdrawn before it could be fetched.
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT))
            continue;
        if (got < 0)
            _exit(0); // unmounted
        if (static_cast<std::size_t>(got) < sizeof(fuse_in_header))
            continue;
        const auto* in = reinterpret_cast<const fuse_in_header*>(buffer);
        const char* argument = buffer + sizeof(fuse_in_header);
        switch (in->opcode) {
        case FUSE_INIT: {
            const auto* init = reinterpret_cast<const fuse_init_in*>(argument);
            fuse_init_out out{};
            out.major = FUSE_KERNEL_VERSION;
            // Both sides then speak the lower of the two minor versions.
            out.minor = std::min<std::uint32_t>(init->minor, FUSE_KERNEL_MINOR_VERSION);
            out.max_readahead = init->max_readahead;
            out.max_background = 1;
            out.congestion_threshold = 1;
            out.max_write = 4096;
            out.time_gran = 1;
            FuseReply(fd, in->unique, 0, &out, sizeof out);
            break;
        }
        case FUSE_LOOKUP:
            // The name follows the header and ends with a null byte; "data" in the root is the
            // only one that exists.
            if (in->nodeid == FUSE_ROOT_ID && std::strcmp(argument, DataName) == 0) {
                fuse_entry_out out{};
                out.nodeid = DataNode;
                // The kernel may keep the name and attributes for an hour, which holds because
                // neither changes while the child runs.
                out.entry_valid = out.attr_valid = 3600;
                FillAttr(out.attr, DataNode, fileSize);
                FuseReply(fd, in->unique, 0, &out, sizeof out);
            } else {
                FuseReply(fd, in->unique, -ENOENT);
            }
            break;
        case FUSE_GETATTR: {
            fuse_attr_out out{};
            out.attr_valid = 3600;
            FillAttr(out.attr, in->nodeid, fileSize);
            FuseReply(fd, in->unique, 0, &out, sizeof out);
            break;
        }
        case FUSE_OPEN:
        case FUSE_OPENDIR: {
            fuse_open_out out{};
            // Direct: every read reaches us, with the reader's own offset.
            out.open_flags = in->opcode == FUSE_OPEN ? FOPEN_DIRECT_IO : 0;
            FuseReply(fd, in->unique, 0, &out, sizeof out);
            break;
        }
        case FUSE_READ: {
            const auto* request = reinterpret_cast<const fuse_read_in*>(argument);
            // With a head of 10 bytes, a read of 4096 at offset 0 returns min(4096, 10) = 10
            // bytes, and the next one, at offset 10, gets EIO. This check also keeps the
            // subtraction below from wrapping.
            if (request->offset >= headSize) {
                FuseReply(fd, in->unique, -EIO);
            } else {
                const std::uint64_t size = std::min<std::uint64_t>(request->size, headSize - request->offset);
                FuseReply(fd, in->unique, 0, head.constData() + request->offset, size);
            }
            break;
        }
        case FUSE_READDIR: {
            const auto* request = reinterpret_cast<const fuse_read_in*>(argument);
            char entries[512];
            const std::size_t size =
                FillDirectory(entries, std::min<std::size_t>(sizeof entries, request->size), request->offset);
            FuseReply(fd, in->unique, 0, entries, size);
            break;
        }
        case FUSE_RELEASE:
        case FUSE_RELEASEDIR:
        case FUSE_FLUSH: FuseReply(fd, in->unique, 0); break;
        // Requests that would change the file system are counted and refused as on a read-only
        // one. The counter lies in memory shared with the test process, which can thus see that
        // something was tried.
        case FUSE_CREATE:
        case FUSE_MKNOD:
        case FUSE_MKDIR:
        case FUSE_WRITE:
        case FUSE_SETATTR:
        case FUSE_RENAME:
        case FUSE_RENAME2:
        case FUSE_UNLINK:
        case FUSE_RMDIR:
        case FUSE_LINK:
        case FUSE_SYMLINK:
        case FUSE_FALLOCATE:
            *attempts = *attempts + 1;
            FuseReply(fd, in->unique, -EROFS);
            break;
        case FUSE_FORGET:
        case FUSE_BATCH_FORGET:
        case FUSE_INTERRUPT: break; // no reply
        // Answers the rest as not supported; without a reply the calling process would wait on.
        default: FuseReply(fd, in->unique, -ENOSYS); break;
        }
    }
}

} // namespace

// Each step returns early when it fails, and m_made is set only by the last one, the link. What
// was set up before a failure is left to the destructor.
UnreadableAfter::UnreadableAfter(const QString& path, const QByteArray& head)
{
    if (!m_mountPoint.isValid())
        return;
    // Shared memory, because after the fork an ordinary member would be a separate copy in each
    // process.
    void* shared = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        return;
    m_attempts = static_cast<volatile int*>(shared);
    *m_attempts = 0;
    m_mountPath = QFile::encodeName(m_mountPoint.path());
    const int fd = open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    // rootmode is octal and gives the root's file type, a folder, in agreement with FillAttr.
    const QByteArray options = "fd=" + QByteArray::number(fd) + ",rootmode=40000,user_id="
                               + QByteArray::number(getuid()) + ",group_id=" + QByteArray::number(getgid());
    // Mounting comes before the fork, so a refused mount leaves no child to stop. Requests wait in
    // the kernel until the child reads them.
    if (mount("quorvane-test", m_mountPath.constData(), "fuse", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        close(fd);
        return;
    }
    m_mounted = true;
    std::vector<char> buffer(1024 * 1024 + 4096); // allocated before the fork
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // Has the kernel kill the child when its parent dies. The parent may already have died
        // before this call, in which case no signal would come, so the parent's id is compared
        // afterwards.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(0);
        ServeFuse(fd, head, buffer.data(), buffer.size(), m_attempts);
    }
    // Leaves the child as the holder of the connection: when it dies the kernel ends the
    // connection, and readers get an error instead of waiting for an answer.
    close(fd);
    if (child < 0)
        return;
    m_server = child;
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    m_made = QFile::link(m_mountPoint.path() + QStringLiteral("/data"), path);
}

// Each part is undone only if it was set up, so a half-finished constructor is covered. MNT_DETACH
// lets the unmount succeed even while the file is still open somewhere, and waitpid collects the
// killed child so that no zombie remains.
UnreadableAfter::~UnreadableAfter()
{
    if (m_mounted)
        umount2(m_mountPath.constData(), MNT_DETACH);
    if (m_server > 0) {
        kill(m_server, SIGKILL);
        waitpid(m_server, nullptr, 0);
    }
    if (m_attempts != nullptr)
        munmap(const_cast<int*>(m_attempts), sizeof(int));
}

ProcessRun RunProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& changes)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps a value set in the tester's own shell from reaching the program. `changes` is applied
    // afterwards, so a test can still set the variable itself.
    environment.remove("QUORVANE_HOME");
    for (const QString& key : changes.keys())
        environment.insert(key, changes.value(key));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProcessRun run;
    // Also false when the program could not be started. The run returned then holds no output, and
    // the test has already been marked as failed.
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash has no meaningful exit code and is reported as -1.
    run.Code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

QString LibraryFolder()
{
    // The environment variable wins over the path compiled in; set but empty, it counts as not
    // set.
    const QString fromEnvironment = qEnvironmentVariable("QUORVANE_LIBRARY");
    return fromEnvironment.isEmpty() ? QStringLiteral(QUORVANE_LIBRARY) : fromEnvironment;
}

void LibraryTest::SetUp()
{
    if (QFileInfo::exists(Library() + "/KJV/bible.dat"))
        return;
    // On a CI machine a missing library is a failure, so these tests cannot drop out unnoticed;
    // elsewhere they are skipped. Both macros return from SetUp, and the test body does not run.
    if (!qEnvironmentVariable("CI").isEmpty())
        FAIL() << "the library is missing from " << Library().toStdString();
    GTEST_SKIP() << "no imported library in " << Library().toStdString() << " (run scripts/run --prepare)";
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // Comes before the limit: by default this signal ends the process at the first write past the
    // limit. Ignored, it lets the write fail with EFBIG, which the code under test can handle.
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without privileges. The limit holds for the whole process, not just the file under
    // test.
    limit.rlim_cur = bytes;
    m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    // Undone in reverse, so the limit is lifted before the signal gets its old handling back.
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_signal);
}

// Lays out a folder with a single book, placed under oldtest whatever its name. For the book
// Genesis with 50 chapters the map line is "Genesis",50 and the text goes to oldtest/Genesis.dat.
// The newtest map is written empty, so it exists but lists no books.
void WriteCommentaryFolder(const TempFolder& dir, const QString& folder, const QByteArray& title, const QString& book,
                           int chapters, const QByteArray& bookFile)
{
    dir.Write(folder + "/bible.dat", title + "\r\nOT\r\nNT\r\n");
    dir.Write(folder + "/oldtest/map.dat", "\"" + book.toUtf8() + "\"," + QByteArray::number(chapters) + "\r\n");
    dir.Write(folder + "/newtest/map.dat", "");
    dir.Write(folder + "/oldtest/" + book + ".dat", bookFile);
}
