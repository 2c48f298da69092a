/*
 * Writes a lab set-up as JSON or as a link and reads either back. Both readers build a local
 * LabSetup and return it only when every piece has passed its check; the first bad piece ends the
 * reading with one sentence, so a caller never gets half a set-up. A file keeps bools, numbers and
 * texts apart, while a link gives back each parameter as text, to be typed when applied. The
 * writers check nothing themselves: names that the plain_ functions reject would be written but
 * refused on reading.
 */
#include "lab_model/lab_setup.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>

namespace {

const QString PARAMS = QStringLiteral("params");
const QString DATA = QStringLiteral("data");
const QString CAMERA = QStringLiteral("camera");

// The shortest text that reads back as the same double.
QString number_text(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// The shortest text that reads back as the same float (camera targets are single precision).
QString number_text(float v) {
    // Tries six, seven and eight digits in turn. 0.1f already reads back from "0.1", so the
    // seventh is not tried; nine digits are enough for any float.
    for (int digits = 6; digits < 9; ++digits) {
        const QString text = QString::number(double(v), 'g', digits);
        if (text.toFloat() == v)
            return text;
    }
    return QString::number(double(v), 'g', 9);
}

// JSON numbers are doubles, and a plain cast of 0.1f would be written as 0.10000000149011612. The
// way through the short text gives 0.1.
double json_float(float v) { return number_text(v).toDouble(); }

// A bool becomes 1 or 0, as in "P2.enabled=1". Doubles take the shortest exact form so that a link
// loses no digits; ints and texts use their own conversion.
QString value_text(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return number_text(v.toDouble());
    return v.toString();
}

// The characters listed stay readable; "&", "=", "+" and "%" are encoded, so inside a name or
// value they cannot pass for the link's own separators. Other letters go as UTF-8: "λ" becomes
// "%CE%BB".
QString encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("-._~:,")));
}

QString decoded(QString text) {
    // A bare "+" means a blank in a query. This has to come before decoding, or a real plus,
    // written "%2B", would turn into a blank too.
    text.replace(u'+', QStringLiteral("%20"));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// Parameter names as the apparatus give them: letters, digits, "_", "·" and "-".
bool plain_name(const QString& s) {
    // With the Unicode option \w also takes letters such as "λ"; without it only ASCII ones would
    // pass.
    static const QRegularExpression re(QStringLiteral("^[\\w·\\-]{1,40}$"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re.match(s).hasMatch();
}

// Apparatus labels as the labs write them ("P1", "λ/2", "λ/2 pump"): any visible text, inner
// blanks included, but never the "." that ends a label in a link nor a control character.
bool plain_label(const QString& s) {
    // Either one character alone, or a first and a last that are not blanks with up to 38 between
    // them, so 40 at most. "λ/2 pump" passes, " P1" does not.
    static const QRegularExpression re(QStringLiteral("^[^.\\s\\p{Cc}](?:[^.\\p{Cc}]{0,38}[^.\\s\\p{Cc}])?$"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re.match(s).hasMatch();
}

bool plain_lab(const QString& s) {
    // Names of this form need no percent-encoding, which is why link() can write the lab as it is.
    static const QRegularExpression re(QStringLiteral("^[a-z0-9_]{1,20}$"));
    return re.match(s).hasMatch();
}

std::optional<double> finite(const QJsonValue& v) {
    // A number written as a text, such as "1.4" in quotes, is not taken as a number in a file.
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return std::nullopt;
    return v.toDouble();
}

std::optional<double> finite(const QString& text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<int> whole(double d) {
    // The range is checked before the cast, which would be undefined for a double too large for an
    // int. 2.0 gives 2; 2.5, -1 and 1001 give nothing.
    if (d != std::trunc(d) || d < 0.0 || d > 1000.0)
        return std::nullopt;
    return int(d);
}

LabSetup::Read refused(const QString& why) { return {std::nullopt, why}; }

} // namespace

QByteArray LabSetup::to_json() const {
    QJsonObject root{{QStringLiteral("format"), QString::fromLatin1(FORMAT)},
                     {QStringLiteral("version"), VERSION},
                     {QStringLiteral("lab"), lab}};
    QJsonObject params_json;
    for (const LabSetupParam& p : params) {
        // value() returns a copy, empty for a new label, so the object has to be put back after
        // the insertion. If a label and name occur twice, the later value replaces the earlier.
        // JSON objects sort their keys, so the order of `params` is not kept in a file.
        QJsonObject of = params_json.value(p.label).toObject();
        of.insert(p.name, QJsonValue::fromVariant(p.value));
        params_json.insert(p.label, of);
    }
    // Parts that are not set are left out altogether; from_json() takes a missing key as "not set"
    // but refuses a null.
    if (!params_json.isEmpty())
        root.insert(PARAMS, params_json);
    if (data)
        root.insert(DATA, *data);
    if (camera) {
        const QVector3D& t = camera->target;
        root.insert(CAMERA, QJsonObject{{QStringLiteral("target"),
                                         QJsonArray{json_float(t.x()), json_float(t.y()), json_float(t.z())}},
                                        {QStringLiteral("distance"), camera->distance},
                                        {QStringLiteral("yaw"), camera->yaw},
                                        {QStringLiteral("pitch"), camera->pitch}});
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString LabSetup::to_query() const {
    QStringList pieces;
    // The "." and "=" are added outside encoded(), so they stay bare as separators. Parameters
    // keep their order here, and repeated ones are all written.
    for (const LabSetupParam& p : params)
        pieces << encoded(p.label) + u'.' + encoded(p.name) + u'=' + encoded(value_text(p.value));
    if (data)
        pieces << DATA + u'=' + QString::number(*data);
    if (camera) {
        const QVector3D& t = camera->target;
        const QStringList parts{number_text(t.x()),       number_text(t.y()),
                                number_text(t.z()),       number_text(camera->distance),
                                number_text(camera->yaw), number_text(camera->pitch)};
        // Encoded like every value: a "+" of an exponent would read back as a space.
        pieces << CAMERA + u'=' + encoded(parts.join(u','));
    }
    return pieces.join(u'&');
}

QString LabSetup::link() const {
    const QString query = to_query();
    return QStringLiteral("lab:") + lab + (query.isEmpty() ? QString() : u'?' + query);
}

LabSetup::Read LabSetup::from_json(const QByteArray& bytes) {
    // Checked before parsing, so that a huge file costs no parsing time or memory.
    if (bytes.size() > MAX_FILE_BYTES)
        return refused(QStringLiteral("This file is far too large to be a lab set-up."));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return refused(QStringLiteral("This file is not a lab set-up: it cannot be read as one."));
    const QJsonObject root = doc.object();
    // The format comes before the version, so that JSON from elsewhere is called foreign and not
    // wrongly versioned. A missing or non-text format reads as an empty text and is refused as
    // well.
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(FORMAT))
        return refused(QStringLiteral("This file is not a lab set-up of this course."));
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble())
        return refused(QCoreApplication::translate("LabSetup", "This set-up's version is not a number."));
    // Versions are whole numbers from 1: 0 and 1.5 stop here, while 2 passes and is refused below
    // as newer.
    if (const double v = version.toDouble(); v < 1 || v != std::floor(v))
        return refused(QCoreApplication::translate(
                           "LabSetup", "This set-up's version (%1) is not a version of the course.")
                           .arg(v));
    if (version.toDouble() > VERSION)
        return refused(QStringLiteral("This set-up was saved by a newer version of the course."));
    LabSetup setup;
    setup.lab = root.value(QStringLiteral("lab")).toString();
    if (!plain_lab(setup.lab))
        return refused(QStringLiteral("This set-up does not say which lab it belongs to."));

    const QJsonValue params = root.value(PARAMS);
    // toObject() would quietly turn an array or a null into an empty object, and the parameters
    // would be lost without a word.
    if (!params.isUndefined() && !params.isObject())
        return refused(QStringLiteral("The parameters of this set-up are not in the expected form."));
    const QJsonObject by_label = params.toObject();
    for (auto it = by_label.begin(); it != by_label.end(); ++it) {
        if (!plain_label(it.key()) || !it.value().isObject())
            return refused(QStringLiteral("The parameters of this set-up are not in the expected form."));
        const QJsonObject of = it.value().toObject();
        for (auto p = of.begin(); p != of.end(); ++p) {
            const QJsonValue v = p.value();
            // Nulls, arrays and objects are refused. Whether the type suits the parameter is not
            // known here, so the value is kept as the file gave it.
            const bool typed = v.isBool() || v.isString() || (v.isDouble() && std::isfinite(v.toDouble()));
            if (!plain_name(p.key()) || !typed)
                return refused(
                    QStringLiteral("%1.%2 in this set-up has no usable value.").arg(it.key(), p.key()));
            setup.params.append({it.key(), p.key(), v.toVariant()});
        }
    }

    const QJsonValue data = root.value(DATA);
    if (!data.isUndefined()) {
        const std::optional<double> d = finite(data);
        if (!d || !whole(*d))
            return refused(QStringLiteral("The data set of this set-up is not a data set number."));
        setup.data = whole(*d);
    }

    const QJsonValue camera = root.value(CAMERA);
    if (!camera.isUndefined()) {
        // The conversions need no checks of their own: a wrong type gives an empty object or
        // array, and a missing entry gives an undefined value that finite() rejects. One test
        // below then covers every case, including a target with more than three entries.
        const QJsonObject c = camera.toObject();
        const QJsonArray t = c.value(QStringLiteral("target")).toArray();
        const std::optional<double> distance = finite(c.value(QStringLiteral("distance")));
        const std::optional<double> yaw = finite(c.value(QStringLiteral("yaw")));
        const std::optional<double> pitch = finite(c.value(QStringLiteral("pitch")));
        const std::optional<double> x = finite(t.at(0)), y = finite(t.at(1)), z = finite(t.at(2));
        if (!camera.isObject() || t.size() != 3 || !distance || !yaw || !pitch || !x || !y || !z)
            return refused(QStringLiteral("The camera of this set-up is not in the expected form."));
        setup.camera = CameraPose{QVector3D(float(*x), float(*y), float(*z)), *distance, *yaw, *pitch};
    }
    return {setup, {}};
}

LabSetup::Read LabSetup::from_query(const QString& lab, const QString& query) {
    LabSetup setup;
    setup.lab = lab;
    if (!plain_lab(lab))
        return refused(QStringLiteral("This link does not name a lab of this course."));
    // Empty pieces are skipped, so an empty query gives a set-up with the lab alone, and "a&&b"
    // reads like "a&b".
    for (const QString& piece : query.split(u'&', Qt::SkipEmptyParts)) {
        // The piece is cut at its first "=" before decoding; later ones, and encoded ones, belong
        // to the value.
        const qsizetype eq = piece.indexOf(u'=');
        if (eq < 0)
            return refused(QStringLiteral("The link's setting “%1” has no value.").arg(decoded(piece)));
        const QString key = decoded(piece.left(eq));
        const QString value = decoded(piece.mid(eq + 1));
        // The two reserved keys have no dot, so they cannot clash with a parameter, whose key
        // needs one. When either is repeated, the last one counts.
        if (key == DATA) {
            const std::optional<double> d = finite(value);
            if (!d || !whole(*d))
                return refused(
                    QStringLiteral("The link's data set “%1” is not a data set number.").arg(value));
            setup.data = whole(*d);
        } else if (key == CAMERA) {
            const QStringList parts = value.split(u',');
            std::vector<double> v;
            // Parts that are not numbers are dropped here and show up as a wrong count. Both
            // counts are tested: "0,x,0.1,0,1.4,-24,22" has six numbers but seven parts.
            for (const QString& part : parts)
                if (const std::optional<double> d = finite(part))
                    v.push_back(*d);
            if (parts.size() != 6 || v.size() != 6)
                return refused(
                    QStringLiteral("The link's camera needs six numbers: x, y, z, distance, yaw, pitch."));
            setup.camera = CameraPose{QVector3D(float(v[0]), float(v[1]), float(v[2])), v[3], v[4], v[5]};
        } else {
            // The first dot ends the label: "P2.angle" has it at 2, which gives "P2" and "angle".
            // Without a dot the index is -1 and both texts are the whole key, hence the test for
            // it below.
            const qsizetype dot = key.indexOf(u'.');
            const QString label = key.left(dot);
            const QString name = key.mid(dot + 1);
            if (dot < 0 || !plain_label(label) || !plain_name(name))
                return refused(
                    QStringLiteral("The link's setting “%1” is not of the form P1.angle=22.5.").arg(key));
            // The value stays a text, even "45" or "1". Repeated settings are all kept, in the
            // link's order.
            setup.params.append({label, name, value});
        }
    }
    return {setup, {}};
}
