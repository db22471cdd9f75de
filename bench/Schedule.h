#pragma once

// bench_quillane --schedule: a year of drills by a simulated learner under each scheduler in
// turn, the same learner and the same seed for every one; a table of reviews, measured
// retention and log loss.
int RunSchedule();
