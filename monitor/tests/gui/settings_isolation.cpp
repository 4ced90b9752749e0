// Every test of this program starts and ends with no stored monitor
// settings: a main window saves its settings and layout when it is
// destroyed, and the next test must not reopen what the last one left open.
#include <gtest/gtest.h>

#include "support/settings_key.h"

namespace {

class FreshSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { settings_key::reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { settings_key::reset(); }
};

const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
    return true;
}();

} // namespace
