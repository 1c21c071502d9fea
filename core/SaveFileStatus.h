#pragma once

namespace jambry {

// What reading "data.dat" found.
enum class SaveFileStatus {
    Loaded,      // read, parsed and migrated
    Missing,     // no file: a new player was created and written
    Unreadable,  // the file is not a save: a new player is held in memory, the file is untouched
};

}  // namespace jambry
