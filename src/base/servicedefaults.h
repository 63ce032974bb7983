#pragma once

// The outside hosts the program talks to, used when the settings section "service" names none.
// Reserved .example names, so that nothing reaches a real host until a packager sets them.
namespace ServiceDefaults {
inline constexpr char MakerSite[] = "https://www.brightfield.example/";
inline constexpr char KeywordService[] = "https://cns.brightfield.example/";
inline constexpr char TranslateService[] = "https://translate.brightfield.example/";
inline constexpr char UpdateServer[] = "https://update.brightfield.example/";
} // namespace ServiceDefaults
