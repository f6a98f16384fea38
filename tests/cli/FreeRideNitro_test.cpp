// Nitro as a player meets it in free ride: the same eight seconds holding W go much further
// with N held as well, and the bar, drained by the boost, is topped up again.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "CliTestFiles.h"
#include "platform/core/Log.h"

namespace {

using nlohmann::json;

struct RunEnd {
    double travelled = 0;  // metres from the start marker, on the ground plane
    double bar = 0;
};

RunEnd drive(const std::string& keys) {
    cli_test::TempDir dir;
    std::string script = dir.file("input.txt"), dump = dir.file("out.json");
    cli_test::writeFile(script, keys);
    auto r =
        cli_test::runGame({"--headless", "--scene", "2", "--set", "Mode=1", "--data-dir",
                           dir.file("data"), "--input", script, "--seconds", "8", "--dump", dump});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    json d = json::parse(cli_test::readFile(dump));
    json start, car;
    RunEnd end;
    for (const auto& o : d["objects"]) {
        if (o["path"] == "vehiclePos/start[20]") start = o["position"];
        if (o["path"] == "vehicles[0]") car = o["position"];
        if (o["path"] == "Canvas/gameplayPanel/Nosbar") end.bar = o["fill"].get<double>();
    }
    EXPECT_FALSE(start.is_null() || car.is_null());
    if (start.is_null() || car.is_null()) return end;
    double dx = car[0].get<double>() - start[0].get<double>();
    double dz = car[2].get<double>() - start[2].get<double>();
    end.travelled = std::hypot(dx, dz);
    return end;
}

TEST(FreeRideNitro, HoldingNWithWGoesMuchFurtherThanWAlone) {
    nw::Log::setEcho(false);
    RunEnd w = drive("1f key-down W\n");
    RunEnd wn = drive("1f key-down W\n1f key-down N\n");
    nw::Log::setEcho(true);
    EXPECT_GT(w.travelled, 40) << "the car drives at all";
    EXPECT_GT(wn.travelled, w.travelled * 1.5) << w.travelled << " m against " << wn.travelled;
    EXPECT_DOUBLE_EQ(w.bar, 1) << "no boost, no drain";
    // Free ride's refill starts 3 s after the bar leaves full and outruns the drain.
    EXPECT_GT(wn.bar, 0.9);
}

TEST(FreeRideNitro, TheBarDrainsWhileNIsHeldForLessThanTheRefillDelay) {
    nw::Log::setEcho(false);
    cli_test::TempDir dir;
    std::string script = dir.file("input.txt"), dump = dir.file("out.json");
    cli_test::writeFile(script, "1f key-down W\n1f key-down N\n2s key-up N\n");
    auto r = cli_test::runGame({"--headless", "--scene", "2", "--set", "Mode=1", "--data-dir",
                                dir.file("data"), "--input", script, "--seconds", "2.5", "--dump",
                                dump});
    nw::Log::setEcho(true);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json d = json::parse(cli_test::readFile(dump));
    bool seen = false;
    for (const auto& o : d["objects"]) {
        if (o["path"] != "Canvas/gameplayPanel/Nosbar") continue;
        seen = true;
        EXPECT_NEAR(o["fill"].get<double>(), 1 - 0.175 * 2, 0.02);
    }
    EXPECT_TRUE(seen);
}

}  // namespace
