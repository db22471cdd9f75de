#pragma once

#include <QString>

#include <optional>
#include <vector>

// How an import asks the user which of its changes to write; the windows show it as a list of
// every change, tests answer it in code.
namespace quillane::csv {

struct ImportPlan;

class ImportPreview {
public:
    virtual ~ImportPreview() = default;
    // Shows `question` over every field `plan` changes, grouped by verb, each verb with a tick,
    // all ticked, はい the default. The ticks as the user left them, one per write of the plan in
    // its order; nothing when the user answered いいえ.
    virtual std::optional<std::vector<bool>> choose(const QString &question, const ImportPlan &plan) = 0;
};

} // namespace quillane::csv
