#pragma once

#include <QtGlobal>

// When the collect panel suggests exporting: once when typing takes the text past the limit, and
// after every collect command (a drop, Ctrl+J) that leaves it past the limit; never on each key
// while it stays there.
namespace CollectLimit {

inline constexpr qsizetype Limit = 64000;

enum class Change { Edit, Collect };

constexpr bool asks(Change change, qsizetype before, qsizetype after)
{
    if (after <= Limit)
        return false;
    return change == Change::Collect || before <= Limit;
}

// The 64K question.
inline const char *question()
{
    return "信息收集面板内容已经超出64K，建议您及时将信息导出到文本文件。\r\n是否愿意现在就导出？";
}

} // namespace CollectLimit
