#pragma once

#include <QList>
#include <QString>

#include <algorithm>

#include <cstdio>
#include <cstring>

// What every benchmark shares. Each takes --quick: one run at small sizes, in which the results
// of the measured work are checked and the times only printed, so that CI proves quickly that
// every benchmark still computes what it measures. Exit codes: 0 when the results are right and,
// in a full run, every aim is met; 1 for a wrong result or nothing measured; 3 for a missed aim.
namespace Bench {

// The middle value; of an even count, the mean of the two middle ones.
template <typename T>
T median(QList<T> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

inline bool quickRun(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            return true;
    }
    return false;
}

class Verdict final
{
public:
    explicit Verdict(bool quick)
        : m_quick(quick)
    {
    }

    bool quick() const { return m_quick; }

    // A result of the measured work: a wrong one fails the run, quick or not.
    bool check(bool right, const QString &what)
    {
        if (!right) {
            std::fprintf(stderr, "WRONG RESULT: %s\n", qPrintable(what));
            m_wrong = true;
        }
        return right;
    }

    // An aim for a figure, judged in a full run only. Returns the word to print beside it.
    const char *aim(bool met)
    {
        if (m_quick)
            return "(not judged in a quick run)";
        m_missed = m_missed || !met;
        return met ? "met" : "MISSED";
    }

    bool wrong() const { return m_wrong; }
    int exitCode() const { return m_wrong ? 1 : m_missed ? 3 : 0; }

private:
    bool m_quick;
    bool m_wrong = false;
    bool m_missed = false;
};

} // namespace Bench
