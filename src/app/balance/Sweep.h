#pragma once
// The whole balance sweep: every level, function, strategy and seed asked for, played by worker
// processes across the machine's cores, with a progress bar while it runs.
//
// Recipe:
//   SweepPlan plan = planSweep(levels, {Strategy::Idle, ...}, seeds);
//   std::vector<MatchResult> results = runSweep(plan, data, levels, jobs, std::cerr);
//
// Each worker is a fork of this process that plays its share of the matches one after another
// and sends each result back as a line of JSON; the results come back in plan order whatever
// the number of workers, and each match depends only on its own seed, so a sweep with one
// worker and a sweep with fifteen give the same table.
// Limits: a worker that dies takes its unplayed matches with it; they are reported with an error.
#include <ostream>
#include <vector>

#include "app/balance/BotMatch.h"
#include "content/LevelData.h"

namespace balance {

struct SweepPlan {
    std::vector<MatchSetup> matches;
};

// `levelNumbers` empty: every level of `levels`.
SweepPlan planSweep(const std::vector<LevelData>& levels, const std::vector<int>& levelNumbers,
                    const std::vector<Strategy>& strategies, const std::vector<Function>& functions, int seeds);

std::vector<MatchResult> runSweep(const SweepPlan& plan, const std::filesystem::path& data,
                                  const std::vector<LevelData>& levels, int jobs, std::ostream& progress);

}  // namespace balance
