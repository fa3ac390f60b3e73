#include <gtest/gtest.h>

#include "model/Utils.h"

TEST(UtilsTest, SuffixTable) {
    ASSERT_EQ(Utils::en.size(), 57u);
    EXPECT_EQ(Utils::en[0], "");
    EXPECT_EQ(Utils::en[4], "T");
    EXPECT_EQ(Utils::en[5], "AA");
    EXPECT_EQ(Utils::en[30], "ZZ");
    EXPECT_EQ(Utils::en[31], "AAA");
    EXPECT_EQ(Utils::en[56], "ZZZ");
}
