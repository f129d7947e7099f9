/*
 * Records the file calls made under one folder through the engine's IO observer, then rebuilds on
 * the real disk what a power cut could have left after any number of them. The constructor
 * snapshots the tree and starts recording, the callbacks append entries to one log under a mutex,
 * and Stop ends it, which Rebuild requires. Rebuild replays a prefix of the log into a small model
 * that holds file data apart from folder entries, each with a synced and an unsynced part, and
 * lets a random generator decide the fate of the unsynced part. CutEverywhere repeats this over
 * the cut points and tallies what the caller's check finds.
 */
#include "support/PowerCut.h"

#include <fcntl.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// A file's data: what is on the disk and the writes still in the page cache.
struct Inode {
    std::vector<uint8_t> durable;
    struct Pending {
        size_t offset = 0;
        std::vector<uint8_t> bytes;
        bool truncate = false;  // an O_TRUNC open
    };
    // Kept in call order, because a sync or a cut applies them one after another and a later write
    // may overlap an earlier one.
    std::vector<Pending> pending;
};

// A change to a folder's entries.
struct FolderChange {
    enum Kind { Create, Rename, Remove, MakeFolder } kind;
    fs::path path, to;
    // Set for Create and Rename; -1 for Remove and MakeFolder, where Apply does not read it.
    int inode = -1;
    // The folders whose fsync makes it durable.
    bool In(const fs::path& folder) const {
        // A rename touches two folders, and here a sync of either one makes the whole rename
        // durable.
        return path.parent_path() == folder || (kind == Rename && to.parent_path() == folder);
    }
};

// The folder entries, held apart from the data so that a name can survive without its bytes and
// bytes without their name. The same Apply serves the live view at once, the durable view on a
// folder sync and the surviving view at the cut.
struct Names {
    std::map<fs::path, int> files;  // path -> inode
    std::set<fs::path> folders;
    void Apply(const FolderChange& c) {
        switch (c.kind) {
            case FolderChange::Create:
                files[c.path] = c.inode;
                break;
            case FolderChange::Rename:
                // The inode comes from the change itself, not from a lookup of the old name, so
                // the rename still works in a view that never received the file's Create. A file
                // already at the target is replaced.
                files[c.to] = c.inode;
                files.erase(c.path);
                break;
            case FolderChange::Remove:
                files.erase(c.path);
                break;
            case FolderChange::MakeFolder:
                folders.insert(c.path);
                break;
        }
    }
};

PowerCut::Op MakeOp(PowerCut::Op::Kind kind) {
    PowerCut::Op op;
    op.kind = kind;
    return op;
}

// Grows the data when needed and fills any gap with zeros: 2 bytes at offset 5 of a 3-byte file
// give 7 bytes, with bytes 3 and 4 zero.
void WriteAt(std::vector<uint8_t>& data, size_t offset, const std::vector<uint8_t>& bytes) {
    if (data.size() < offset + bytes.size()) {
        data.resize(offset + bytes.size(), 0);
    }
    std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

PowerCut::PowerCut(fs::path root) : m_root(fs::absolute(root).lexically_normal()) {
    for (const auto& entry : fs::recursive_directory_iterator(m_root)) {
        if (entry.is_directory()) {
            m_startFolders.insert(entry.path().lexically_normal());
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            m_startFiles[entry.path().lexically_normal()] =
                std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
        }
    }
    // Recording starts after the tree has been read, so the snapshot is the state before the first
    // logged call.
    m_recording = true;
    engine::IoFaults::Observe(this);
}

PowerCut::~PowerCut() {
    Stop();
}

// May be called again: the flag makes the second call, such as the destructor's, do nothing.
void PowerCut::Stop() {
    std::lock_guard lock(m_mutex);
    if (m_recording) {
        engine::IoFaults::Observe(nullptr);
        m_recording = false;
    }
}

// Compares the text of the paths without touching the disk, so it also works for files already
// gone. With root /t/a, /t/a/x becomes "x" and is inside, while /t/b becomes "../b" and is not.
bool PowerCut::Inside(const fs::path& p) const {
    const auto rel = p.lexically_relative(m_root);
    return !rel.empty() && *rel.begin() != "..";
}

void PowerCut::Add(Op op) {
    m_ops.push_back(std::move(op));
}

// Puts a marker between the logged calls, so that a cut can later be placed before or after the
// step it stands for.
void PowerCut::Mark(int value) {
    std::lock_guard lock(m_mutex);
    Op op = MakeOp(Op::Mark);
    op.mark = value;
    Add(std::move(op));
}

// The last mark among the first `calls` log entries, or `before` when there is none. For Open,
// Write, Mark 1, Write, Mark 2, four calls give 1, five give 2 and two give `before`.
int PowerCut::LastMark(size_t calls, int before) const {
    int last = before;
    for (size_t i = 0; i < std::min(calls, m_ops.size()); ++i) {
        if (m_ops[i].kind == Op::Mark) {
            last = m_ops[i].mark;
        }
    }
    return last;
}

void PowerCut::Opened(const char* path, int flags, int fd) {
    const fs::path p = fs::absolute(path).lexically_normal();
    std::lock_guard lock(m_mutex);
    // The root itself is opened to sync it.
    if (!Inside(p) && p != m_root) {
        // The system reuses descriptor numbers, so one now given to an outside file must be
        // forgotten, or its writes would be logged as ours.
        m_watchedFds.erase(fd);
        return;
    }
    m_watchedFds.insert(fd);
    Op op = MakeOp(Op::Open);
    op.path = p;
    op.flags = flags;
    op.fd = fd;
    Add(std::move(op));
}

void PowerCut::Wrote(int fd, const void* data, size_t size) {
    std::lock_guard lock(m_mutex);
    if (m_watchedFds.count(fd) == 0) {
        return;
    }
    Op op = MakeOp(Op::Write);
    op.fd = fd;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The bytes are copied because the caller's buffer need not outlive this callback.
    op.bytes.assign(bytes, bytes + size);
    Add(std::move(op));
}

void PowerCut::Synced(int fd) {
    std::lock_guard lock(m_mutex);
    if (m_watchedFds.count(fd) != 0) {
        Op op = MakeOp(Op::Sync);
        op.fd = fd;
        Add(std::move(op));
    }
}

void PowerCut::Closed(int fd) {
    std::lock_guard lock(m_mutex);
    if (m_watchedFds.erase(fd) != 0) {
        Op op = MakeOp(Op::Close);
        op.fd = fd;
        Add(std::move(op));
    }
}

void PowerCut::Renamed(const char* from, const char* to) {
    const fs::path f = fs::absolute(from).lexically_normal();
    const fs::path t = fs::absolute(to).lexically_normal();
    std::lock_guard lock(m_mutex);
    // One end inside is enough. Rebuild skips a source it does not know, and a target outside the
    // root is rejected there by the reachable test.
    if (!Inside(f) && !Inside(t)) {
        return;
    }
    Op op = MakeOp(Op::Rename);
    op.path = f;
    op.to = t;
    Add(std::move(op));
}

void PowerCut::Removed(const char* path) {
    const fs::path p = fs::absolute(path).lexically_normal();
    std::lock_guard lock(m_mutex);
    if (Inside(p)) {
        Op op = MakeOp(Op::Remove);
        op.path = p;
        Add(std::move(op));
    }
}

void PowerCut::MadeFolder(const char* path) {
    const fs::path p = fs::absolute(path).lexically_normal();
    std::lock_guard lock(m_mutex);
    if (Inside(p)) {
        Op op = MakeOp(Op::MakeFolder);
        op.path = p;
        Add(std::move(op));
    }
}

// Replays the first `calls` log entries, draws one possible outcome of the cut and makes the real
// folder match it. The same count and generator state draw the same outcome. The folder is
// overwritten, so recording must have ended.
PowerCut::Choices PowerCut::Rebuild(size_t calls, std::mt19937& rng) const {
    std::lock_guard lock(m_mutex);
    if (m_recording) {
        throw std::logic_error("PowerCut::Rebuild while still recording");
    }
    std::vector<Inode> inodes;
    Names live;     // what the program saw
    Names durable;  // what is on the disk for sure
    std::vector<FolderChange> unsynced;
    for (const auto& [path, bytes] : m_startFiles) {
        // Both views share one inode index, so the starting files count as fully on the disk.
        live.files[path] = durable.files[path] = static_cast<int>(inodes.size());
        inodes.push_back(Inode{bytes, {}});
    }
    live.folders = durable.folders = m_startFolders;

    struct Descriptor {
        std::optional<int> inode;  // none for a folder
        fs::path folder;
        size_t position = 0;
    };
    std::map<int, Descriptor> fds;
    auto change = [&](FolderChange c) {
        // Applied to the live view first, since the next line moves the change away.
        live.Apply(c);
        unsynced.push_back(std::move(c));
    };

    for (size_t i = 0; i < std::min(calls, m_ops.size()); ++i) {
        const Op& op = m_ops[i];
        switch (op.kind) {
            case Op::Open: {
                Descriptor d;
                if ((op.flags & O_DIRECTORY) != 0 || op.path == m_root ||
                    live.folders.count(op.path) != 0) {
                    d.folder = op.path;
                } else if (const auto it = live.files.find(op.path); it != live.files.end()) {
                    d.inode = it->second;
                    if ((op.flags & O_TRUNC) != 0) {
                        // The truncation waits like a write: until a sync, the old content is
                        // still on the disk and may come back after the cut.
                        inodes[it->second].pending.push_back({0, {}, true});
                    }
                } else {
                    // The index is taken before the inode is added. The descriptor holds this
                    // index rather than the path, so later writes still reach the file after a
                    // rename.
                    d.inode = static_cast<int>(inodes.size());
                    inodes.emplace_back();
                    change({FolderChange::Create, op.path, {}, *d.inode});
                }
                fds[op.fd] = d;
                break;
            }
            case Op::Write: {
                // The lookup finds its entry because writes are logged only for descriptors whose
                // Open was logged and not yet closed.
                auto& d = fds.at(op.fd);
                if (d.inode) {
                    // Successive writes follow each other: 4 bytes and then 3 are queued at
                    // offsets 0 and 4.
                    inodes[*d.inode].pending.push_back({d.position, op.bytes, false});
                    d.position += op.bytes.size();
                }
                break;
            }
            case Op::Sync: {
                const auto& d = fds.at(op.fd);
                // Syncing a file settles its data but not its name. A new file whose folder was
                // not synced can still vanish at the cut.
                if (d.inode) {
                    Inode& inode = inodes[*d.inode];
                    for (const auto& p : inode.pending) {
                        if (p.truncate) {
                            inode.durable.clear();
                        } else {
                            WriteAt(inode.durable, p.offset, p.bytes);
                        }
                    }
                    inode.pending.clear();
                } else {
                    // Syncing a folder settles the changes to its own entries, in order; those of
                    // other folders stay unsynced in their old order.
                    std::vector<FolderChange> rest;
                    for (auto& c : unsynced) {
                        if (c.In(d.folder)) {
                            durable.Apply(c);
                        } else {
                            rest.push_back(std::move(c));
                        }
                    }
                    unsynced = std::move(rest);
                }
                break;
            }
            case Op::Close:
                fds.erase(op.fd);
                break;
            case Op::Rename: {
                const auto it = live.files.find(op.path);
                if (it != live.files.end()) {
                    change({FolderChange::Rename, op.path, op.to, it->second});
                }
                break;
            }
            case Op::Remove:
                change({FolderChange::Remove, op.path, {}, -1});
                break;
            case Op::MakeFolder:
                change({FolderChange::MakeFolder, op.path, {}, -1});
                break;
            case Op::Mark:
                break;
        }
    }

    // The cut.
    Choices choices;
    Names after = durable;
    size_t keptChanges = 0;
    // About half the time no unsynced change survives; otherwise a prefix does. With three
    // changes, 1 + rng() % 3 keeps the first one, two or three, so a later change does not survive
    // without the earlier ones.
    if (!unsynced.empty() && rng() % 2 == 1) {
        keptChanges = 1 + rng() % unsynced.size();
    }
    for (size_t i = 0; i < unsynced.size(); ++i) {
        if (i < keptChanges) {
            after.Apply(unsynced[i]);
            ++choices.folderChangesKept;
        } else {
            ++choices.folderChangesLost;
        }
    }
    std::map<fs::path, std::vector<uint8_t>> files;
    // Data is reached through the surviving names, so a file whose rename was lost shows up under
    // its old name, and synced bytes without a name are gone.
    for (const auto& [path, id] : after.files) {
        std::vector<uint8_t> data = inodes[static_cast<size_t>(id)].durable;
        for (const auto& p : inodes[static_cast<size_t>(id)].pending) {
            // Each unsynced write is drawn separately: a quarter are dropped, a quarter kept and
            // half garbled. If 4 bytes at offset 0 are dropped and 3 at offset 4 kept in a new
            // file, it has 7 bytes, the first four zero.
            switch (rng() % 4) {
                case 0:
                    ++choices.dropped;
                    break;
                case 1:
                    ++choices.kept;
                    if (p.truncate) {
                        data.clear();
                    } else {
                        WriteAt(data, p.offset, p.bytes);
                    }
                    break;
                default: {
                    ++choices.garbled;
                    if (p.truncate) {
                        data.clear();  // nothing to garble: the cut kept it
                        break;
                    }
                    // A garbled write keeps its place and length, so the file size looks right
                    // while the content is zeros or random bytes.
                    std::vector<uint8_t> junk(p.bytes.size(), 0);
                    if (rng() % 2 == 0) {
                        for (auto& b : junk) {
                            b = static_cast<uint8_t>(rng());
                        }
                    }
                    WriteAt(data, p.offset, junk);
                    break;
                }
            }
        }
        files[path] = std::move(data);
    }
    // Only what hangs from the root through surviving folders is there.
    auto reachable = [&](const fs::path& p) {
        // Climbs from the parent to the root and fails at the first folder that did not survive. A
        // path outside the root would climb past it, so reaching the top of the file system also
        // ends the walk.
        for (fs::path up = p.parent_path(); up != m_root; up = up.parent_path()) {
            if (after.folders.count(up) == 0 || up == up.parent_path()) {
                return false;
            }
        }
        return true;
    };

    // Only what differs from the disk is changed: rebuilding the whole tree for each of a
    // thousand states costs far more than the reads.
    std::set<fs::path> wantedFolders;
    for (const auto& folder : after.folders) {
        if (reachable(folder)) {
            wantedFolders.insert(folder);
        }
    }
    std::error_code ec;
    std::vector<fs::path> extra;
    for (auto it = fs::recursive_directory_iterator(m_root, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path p = it->path().lexically_normal();
        const bool wanted = it->is_directory(ec) ? wantedFolders.count(p) != 0
                                                 : files.count(p) != 0 && reachable(p);
        if (!wanted) {
            // Collected first and deleted after the walk, so that the iterator does not run over
            // entries being removed. An unwanted folder is not entered, since remove_all takes its
            // content too.
            extra.push_back(p);
            if (it->is_directory(ec)) {
                it.disable_recursion_pending();
            }
        }
    }
    for (const auto& p : extra) {
        fs::remove_all(p, ec);
    }
    // Comes after the removal, which may free a path where a file stood, and before the files,
    // which need their folders.
    for (const auto& folder : wantedFolders) {
        fs::create_directories(folder, ec);
    }
    for (const auto& [path, data] : files) {
        if (!reachable(path)) {
            continue;
        }
        // The size is compared first, so the content is read only when the lengths agree.
        if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == data.size()) {
            std::ifstream in(path, std::ios::binary);
            const std::vector<uint8_t> now{std::istreambuf_iterator<char>(in), {}};
            if (now == data) {
                continue;
            }
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
    }
    return choices;
}

// Spreads the states evenly over the cut points, from before the first call to after the last.
// With 10 calls there are 11 points, so states 0, 11 and 22 all cut before the first call but draw
// different outcomes. Fewer states than points leave the later points untried.
PowerCut::Tally PowerCut::CutEverywhere(
    int states, unsigned seed, int before,
    const std::function<Found(int lastDone, std::string& why)>& check) const {
    Tally tally;
    const size_t points = CallCount() + 1;
    for (int k = 0; k < states; ++k) {
        // Each state has its own seed, so one can be repeated without running those before it.
        std::mt19937 rng(seed + static_cast<unsigned>(k));
        const size_t calls = static_cast<size_t>(k) % points;
        const Choices c = Rebuild(calls, rng);
        tally.choices.dropped += c.dropped;
        tally.choices.kept += c.kept;
        tally.choices.garbled += c.garbled;
        tally.choices.folderChangesLost += c.folderChangesLost;
        tally.choices.folderChangesKept += c.folderChangesKept;
        std::string why;
        // The check runs on the rebuilt folder and gets the last mark before the cut, so it knows
        // which step had been reached.
        const Found found = check(LastMark(calls, before), why);
        ++tally.states;
        if (found != Found::Held) {
            (found == Found::Lost ? tally.lost : tally.corrupt) += 1;
            // Later faults are counted but do not replace the first description.
            if (tally.firstFault.empty()) {
                tally.firstFault = "cut after " + std::to_string(calls) + " of " +
                                   std::to_string(CallCount()) + " calls: " + why;
            }
        }
    }
    return tally;
}

}  // namespace testing_support
