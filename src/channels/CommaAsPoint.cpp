/*
 * A key filter on a line edit takes each typed comma and inserts a point at the cursor instead;
 * TakeCommaAsPoint gives each field its own filter, parented to that field.
 */
#include "channels/CommaAsPoint.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

class TCommaAsPoint final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text() != QLatin1String(","))
            return false;
        static_cast<QLineEdit*>(watched)->insert(QStringLiteral("."));
        return true;
    }
};

} // namespace

void TakeCommaAsPoint(QLineEdit* field)
{
    field->installEventFilter(new TCommaAsPoint(field));
}
