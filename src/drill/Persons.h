#pragma once

#include "Questions.h"

#include <bitset>

// Narrowing a drill to the persons a lesson taught.
namespace quillane::drill {

// The six persons, je .. ils/elles, one flag each in the rows' order.
using Persons = std::bitset<FormsPerTense>;
inline const Persons AllPersons = Persons().set();

// `fields` without the forms of the persons not in `persons`, in the simple tenses and the
// compound ones alike. The imperative's rows have no fixed subject, so it is asked whole when
// tu, nous or vous is chosen and not at all otherwise. The header fields have no person and stay.
FieldSet WithPersons(FieldSet fields, Persons persons);

// The persons the learner last drilled (every one until then), and keeping them.
Persons KeptPersons();
void KeepPersons(Persons persons);

} // namespace quillane::drill
