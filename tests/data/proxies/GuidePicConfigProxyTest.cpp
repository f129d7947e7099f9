/*
 * Checks how class pictures are looked up after loading from the tables, with and without a
 * default row. Each test gives the proxy a callback returning the address of its local tables, so
 * those must be declared before the proxy and outlive it; lookups find nothing until Load has run.
 */
#include "data/proxies/GuidePicConfigProxy.h"

#include <gtest/gtest.h>

#include "ContentTablesFixture.h"

namespace {

using Tintwork::GuidePicConfig;
using Tintwork::TotalConfigData;
using Tintwork::FD::GuidePicConfigProxy;

TEST(GuidePicConfigProxyTest, ClassPicturesWithTheDefaultFallback) {
    TotalConfigData tables = content_test::LoadTables();
    GuidePicConfigProxy proxy([&] { return &tables; });
    EXPECT_FALSE(proxy.GetGuidePicDefault().has_value());  // before loading
    proxy.Load();
    EXPECT_TRUE(proxy.IsDone());

    EXPECT_EQ(proxy.GetGuidePic("Animals"), "guide_a2");  // the later row wins
    EXPECT_EQ(proxy.GetGuidePic("Flowers"), "guide_f1");
    EXPECT_EQ(proxy.GetGuidePicDefault(), "guide_default");
    // The row whose picture id is unusable never reached the table.
    EXPECT_FALSE(proxy.GetGuidePic("Cars").has_value());
    EXPECT_FALSE(proxy.GetGuidePic("").has_value());
    EXPECT_EQ(proxy.GetGuidePicNotExistUseDefult("Cars"), "guide_default");
    EXPECT_EQ(proxy.GetGuidePicNotExistUseDefult("Flowers"), "guide_f1");
}

TEST(GuidePicConfigProxyTest, WithoutDefaultRow) {
    TotalConfigData tables;
    // A row with an empty picture still counts as present for the plain lookup, which returns "",
    // but the fallback lookup treats it as missing and, with no default row, returns no value.
    tables.GuidePicDatas = {GuidePicConfig{"Animals", ""}, GuidePicConfig{"Boats", "boat_1"}};
    GuidePicConfigProxy proxy([&] { return &tables; });
    proxy.Load();
    EXPECT_FALSE(proxy.GetGuidePicDefault().has_value());
    EXPECT_EQ(proxy.GetGuidePic("Animals"), "");
    EXPECT_FALSE(proxy.GetGuidePicNotExistUseDefult("Animals").has_value());
    EXPECT_EQ(proxy.GetGuidePicNotExistUseDefult("Boats"), "boat_1");
    // A reload starts from an empty table.
    tables.GuidePicDatas.clear();
    proxy.Load();
    EXPECT_FALSE(proxy.GetGuidePic("Boats").has_value());
}

}  // namespace
