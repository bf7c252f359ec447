#pragma once

#include "platform/files/atomic_save.h"

#include <QString>

namespace mvt {

// Copies the regular file `source` to `target` so that no reader ever finds
// `target` part-written: the bytes stream into the program's temporary copy
// beside the target (AtomicSave, nameless where the file system allows it,
// as `temp` says), which is synced and only then renamed over it. An
// existing file of that name is replaced without a question.
//
// False when nothing was copied, and then the target is as it was and no
// new file is left behind: the source is no regular file or a link; a read
// fails (the medium pulled out); a write fails (a full disk, a folder that
// cannot be written); the target's name is a link or a folder; the existing
// target is a read-only file (no write permission at all), which is kept as
// a copy onto it would keep it.
bool copyFileWhole(const QString &source, const QString &target,
                   SaveTemp temp = SaveTemp::UnnamedWhereAllowed);

} // namespace mvt
