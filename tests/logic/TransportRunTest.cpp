#include <gtest/gtest.h>
#include "TOutputLines.h"
#include "TransportRun.h"
TEST(Smoke, Run) { TOutputLines out; EXPECT_EQ(TransportRun(100, out), "Es wurden 1267650600228229401496703205375 Scheiben transportiert!"); EXPECT_TRUE(out.document().isValid()); }
