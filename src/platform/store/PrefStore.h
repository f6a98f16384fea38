// The game's durable saved store: small typed values under string keys, kept in an SQLite
// file (<data folder>/prefs.db) that any SQLite client can read. Every set is committed at
// once, so a crash keeps everything set before it. A file that cannot be read is kept aside
// and the store starts empty; if no file can be written the store lives in memory. A key
// once read or written is answered from memory after that: the game owns the file while
// it runs, and another program's changes to it show at the next start.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace nw {

class PrefStore {
public:
    using Value = std::variant<int, std::string>;

    // Opens (creating if needed) <dataDir>/prefs.db. Creates dataDir if missing.
    explicit PrefStore(const std::string& dataDir);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A missing key, or one holding the other type (or an integer outside 32 bits written by
    // another program), reads as the default.
    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setString(const std::string& key, const std::string& value);

    // Moves on with every set and delete: a label that shows a value every frame re-reads
    // it only when this has moved since.
    long revision() const;

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // The database file, even while the store has fallen back to memory.
    const std::string& path() const;
    // False when nothing could be opened on disk and values last only as long as the store.
    bool isDurable() const;

    // Every value the getters can read, sorted by key, for the scene dump and tools.
    std::vector<std::pair<std::string, Value>> entries() const;

    // A scratch layer, for a run that must leave no trace (a replay): from beginScratch on,
    // every set and delete is kept in memory over the file and the getters see it; endScratch
    // forgets all of it, so the file and every later read are as they were before.
    void beginScratch();
    void endScratch();
    bool inScratch() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nw
