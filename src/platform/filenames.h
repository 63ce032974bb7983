#pragma once

#include <QString>

// The path of the file called name in folder as it is spelled on disk. Data folders carried over
// from a system whose file names ignore case may hold "History.ini" where the program looks for
// "history.ini". Returns folder + name when that entry exists or when no entry matches it but for
// case; otherwise folder + the matching entry's name. With several matches but no exact one, the
// first in code-point order wins ("BLACKLIST.ini" before "blacklist.ini"), so every reader picks
// the same file. name is one file name, not a path; the result has a "/" between the two.
QString existingPathAnyCase(const QString &folder, const QString &name);
