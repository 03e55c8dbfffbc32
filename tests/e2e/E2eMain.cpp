// Test main of the end-to-end tests: the whole program started as a user starts it, in fresh
// folders, and the tests run against it; then it is closed and its folders removed.
//
// Arguments left after Google Test's are the program's own command line: argv[1] is a document
// to open at start-up, as when a user opens a file with the program.
#include "e2e/ProgramUnderTest.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the tests of every binary before it runs them, with no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    kve2e::ProgramUnderTest& program = kve2e::ProgramUnderTest::Get();
    program.Start(argc, argv);
    const int result = RUN_ALL_TESTS();
    program.Finish();
    return result;
}
