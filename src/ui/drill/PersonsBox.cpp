/*
 * Lays out one check box per person, ticked at first from the kept choice, and gives the ticks
 * back as a set. One index ties together the name, the kept bit, the object name and the slot in
 * checks_.
 */
#include "PersonsBox.h"

#include "verbfile/FieldNames.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace quillane {

PersonsBox::PersonsBox(QWidget *parent) : QGroupBox(QStringLiteral("人称"), parent)
{
    setObjectName(QStringLiteral("fraDrillPersons"));
    auto *layout = new QHBoxLayout(this);
    const drill::Persons kept = drill::KeptPersons();
    for (int person = 0; person < FormsPerTense; ++person) {
        const auto at = static_cast<std::size_t>(person);
        auto *check = new QCheckBox(QString::fromUtf16(PersonNames.at(at)), this);
        check->setObjectName(QStringLiteral("chkDrillPerson_%1").arg(person));
        // Set before the connection below, so the opening state does not emit changed().
        check->setChecked(kept.test(at));
        connect(check, &QCheckBox::toggled, this, &PersonsBox::changed);
        checks_.at(at) = check;
        layout->addWidget(check);
    }
    layout->addStretch();
}

drill::Persons PersonsBox::persons() const
{
    drill::Persons persons;
    // With no box ticked, no person is set in the result.
    for (std::size_t person = 0; person < checks_.size(); ++person)
        persons.set(person, checks_.at(person)->isChecked());
    return persons;
}

} // namespace quillane
