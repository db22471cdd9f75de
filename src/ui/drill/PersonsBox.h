#pragma once

#include "drill/Persons.h"

#include <QGroupBox>

#include <array>

class QCheckBox;

namespace quillane {

// The set-up's choice of persons, je .. ils/elles, any of them; the learner's last choice as it
// opens.
class PersonsBox : public QGroupBox {
    Q_OBJECT

public:
    explicit PersonsBox(QWidget *parent = nullptr);

    drill::Persons persons() const;
    QCheckBox *personBox(int person) const { return checks_.at(static_cast<std::size_t>(person)); }

signals:
    void changed();

private:
    std::array<QCheckBox *, FormsPerTense> checks_ {};
};

} // namespace quillane
