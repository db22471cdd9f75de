#pragma once

#include <optional>
#include <vector>

// How an import asks the user which of its changes to write; the windows show it as a list of
// every change, tests answer it in code.
namespace quillane::csv {

struct ImportPlan;
class ReferenceForms;

class ImportPreview {
public:
    virtual ~ImportPreview() = default;
    // The reference the plan asks about the forms it replaces; none without one.
    virtual const ReferenceForms *reference() = 0;
    // Shows every field `plan` changes, grouped by verb, each verb with a tick as the plan starts
    // it (Write::startsTicked), under the question (messages::ConfirmImport) and in a title
    // (messages::PreviewTitle) that count the verbs ticked, はい the default. The ticks as the
    // user left them, one per write of the plan in its order; nothing when the user answered いいえ.
    virtual std::optional<std::vector<bool>> choose(const ImportPlan &plan) = 0;
};

} // namespace quillane::csv
