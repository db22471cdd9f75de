#pragma once

#include <QTest>
#include <QtGlobal>

// What a test needs that the set-up installs (scripts/setup-debian.sh). Without it the test is
// skipped, and ctest hears so: the program ends with SkippedExit, every test's SKIP_RETURN_CODE,
// rather than with a pass. Where the set-up has run (QUILLANE_NO_SKIPS set, as scripts/test.sh
// does) what it installs must be there, and the skip is a failure.
namespace quillane::test {

inline constexpr int SkippedExit = 77;
inline bool skippedForWant = false;

// A run that failed nothing but skipped for want of something ends as skipped.
inline int SkippedOr(int exitCode)
{
    return exitCode == 0 && skippedForWant ? SkippedExit : exitCode;
}

} // namespace quillane::test

// Skips the test function for want of `what` (a string literal), or fails it where nothing may
// be missing.
#define SKIP_WITHOUT(what)                                                                                   \
    do {                                                                                                     \
        if (qEnvironmentVariableIsSet("QUILLANE_NO_SKIPS"))                                                  \
            QFAIL(what " is missing, though the set-up installs it");                                        \
        quillane::test::skippedForWant = true;                                                               \
        QSKIP(what " is missing");                                                                           \
    } while (false)

// QTEST_MAIN for a test that may skip for want of something: its end tells ctest of the skip.
#define QUILLANE_TEST_MAIN(TestObject)                                                                       \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                   \
        QTEST_MAIN_SETUP()                                                                                   \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return quillane::test::SkippedOr(QTest::qExec(&tc, argc, argv));                                     \
    }
