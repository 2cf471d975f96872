#pragma once

namespace meowt {

// Binds the ten members of the cloud archive's payload (GameArchiveData) to the modules that
// own the records: each member reads its record's JSON, checks a downloaded value strictly
// (every field of the right kind, level counters in range, decoration, group, avatar and
// guide ids that exist, equipped pieces and the avatar in use owned) and writes it through
// the record's setter; the combat record also reports the progress it stands for. Called
// once at start-up, after the data tables can be read and before the first cloud sync; a
// second call changes nothing.
void RegisterCloudArchiveRecords();

}  // namespace meowt
