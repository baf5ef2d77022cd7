// The test programs' main: GoogleTest's, in a private folder of the run's own.
#include <gtest/gtest.h>

#include "main/private_tmp.h"

int main(int Argc, char **Argv) {
    testing::InitGoogleTest(&Argc, Argv);
    const TPrivateTmp Private;
    return RUN_ALL_TESTS();
}
