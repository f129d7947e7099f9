#pragma once
// A power cut under the file layer. While recording, every open, write, fsync, close, rename,
// removal and folder creation the file layer makes under one root folder is logged with its
// bytes (the calls still run on the disk as usual). Afterwards the files a power cut would
// have left after any prefix of those calls can be rebuilt under the root:
// - data written but not yet fsynced is, write by write, dropped, kept or garbled (random
//   bytes or zeros);
// - a folder change (a file created, renamed or removed, a folder made) not yet followed by an
//   fsync of its folder is lost, except that a prefix of them, in order, may have reached the
//   disk as the file system's journal would have written them;
// - a file or folder inside a folder that did not survive is gone.
// What was fsynced (file data by the file's fsync, folder changes by their folder's fsync)
// survives. Marks let a test note, in the same order, which save was reported done.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/files/IoSeam.h"

namespace testing_support {

class PowerCut : public engine::IoObserver {
public:
    struct Op {
        enum Kind { Open, Write, Sync, Close, Rename, Remove, MakeFolder, Mark } kind = Mark;
        int fd = -1;
        int flags = 0;
        std::filesystem::path path, to;
        std::vector<uint8_t> bytes;
        int mark = 0;
    };

    // What one rebuilt state did to the unsynced work (to show a test's states were hard).
    struct Choices {
        int dropped = 0, kept = 0, garbled = 0;  // unsynced writes
        int folderChangesLost = 0, folderChangesKept = 0;
    };

    // Takes what is under the root now as safely on the disk and starts logging.
    explicit PowerCut(std::filesystem::path root);
    ~PowerCut() override;
    PowerCut(const PowerCut&) = delete;
    PowerCut& operator=(const PowerCut&) = delete;

    void Stop();           // ends the logging (also done by the destructor)
    void Mark(int value);  // logged in order with the calls

    size_t CallCount() const { return m_ops.size(); }
    const std::vector<Op>& Ops() const { return m_ops; }

    // The last Mark among the first `calls` logged entries, `before` when none.
    int LastMark(size_t calls, int before) const;

    // Replaces everything under the root by what a power cut after the first `calls` logged
    // entries leaves, the choices drawn from rng. Logging must have stopped.
    Choices Rebuild(size_t calls, std::mt19937& rng) const;

    // What a reader found after a rebuilt cut.
    enum class Found { Held, Lost, Corrupt };
    struct Tally {
        int states = 0, lost = 0, corrupt = 0;
        Choices choices;  // summed over the states
        std::string firstFault;
    };
    // Rebuilds `states` cuts, the k-th after the first k % (CallCount() + 1) entries (so every
    // point of the log is cut at, several times over when there are more states than points),
    // each with its own seeded choices, and asks check(lastDone) what it finds; lastDone is the
    // last Mark before the cut, `before` when none. check may add a fault text to `why`.
    Tally CutEverywhere(int states, unsigned seed, int before,
                        const std::function<Found(int lastDone, std::string& why)>& check) const;

    // IoObserver
    void Opened(const char* path, int flags, int fd) override;
    void Wrote(int fd, const void* data, size_t size) override;
    void Synced(int fd) override;
    void Closed(int fd) override;
    void Renamed(const char* from, const char* to) override;
    void Removed(const char* path) override;
    void MadeFolder(const char* path) override;

private:
    bool Inside(const std::filesystem::path& p) const;
    void Add(Op op);

    std::filesystem::path m_root;
    std::map<std::filesystem::path, std::vector<uint8_t>> m_startFiles;
    std::set<std::filesystem::path> m_startFolders;
    std::set<int> m_watchedFds;  // descriptors opened inside the root
    mutable std::mutex m_mutex;
    std::vector<Op> m_ops;
    bool m_recording = false;
};

}  // namespace testing_support
