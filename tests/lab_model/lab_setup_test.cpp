/*
 * Checks that a lab set-up survives being written as a JSON file and as a link, and that malformed
 * input of either kind is refused. Both readers return a Read, which holds either a set-up or an
 * error text, so the tests look at setup before they use it. A file keeps the types of the
 * parameters but not their order; a link keeps the order but turns the values into texts. The
 * refusal tests run tables of bad input, each with a fragment its error must contain.
 */
#include "lab_model/lab_setup.h"

#include <gtest/gtest.h>

namespace {

// Two types of value, a switch and a number, and neither a data number nor a camera, so its link
// consists of parameters alone.
LabSetup three_polarizers() {
    LabSetup s;
    s.lab = QStringLiteral("exp1");
    s.params = {{QStringLiteral("P2"), QStringLiteral("enabled"), true},
                {QStringLiteral("P2"), QStringLiteral("angle"), 22.5},
                {QStringLiteral("P3"), QStringLiteral("enabled"), true}};
    return s;
}

} // namespace

TEST(LabSetup, FileAndLinkReadBackWhatWasWritten) {
    LabSetup with_all = three_polarizers();
    with_all.lab = QStringLiteral("exp3");
    // The ampersand also separates the parameters of a link, so it has to be encoded or the value
    // would break off after "double".
    with_all.params.append({QStringLiteral("MASK"), QStringLiteral("mode"), QStringLiteral("double & wide")});
    // Labels as the labs write them, with a slash and a blank: percent-encoded in a link.
    with_all.params.append({QStringLiteral("λ/2 pump"), QStringLiteral("angle"), 24.5});
    // A false value has to be written too, as 0 in a link, and not be dropped as if it were not
    // set.
    with_all.params.append({QStringLiteral("λ/2"), QStringLiteral("enabled"), false});
    with_all.data = 2;
    with_all.camera = CameraPose{QVector3D(0.1f, 0.1f, -0.05f), 1.45, -24.5, 22.0};
    // Numbers that are written with an exponent, its sign included.
    const LabSetup far{QStringLiteral("exp1"),
                       {{QStringLiteral("P1"), QStringLiteral("angle"), 2.5e+22}},
                       {},
                       CameraPose{QVector3D(1.5e+11f, 2e-9f, 0.0f), 1e+21, -24.5, 22.0}};
    const LabSetup cases[] = {three_polarizers(), with_all, LabSetup{QStringLiteral("exp2"), {}, 0, {}}, far};
    for (const LabSetup& setup : cases) {
        SCOPED_TRACE(setup.link().toStdString());
        const LabSetup::Read file = LabSetup::from_json(setup.to_json());
        // The lines below dereference the set-up, so a failed read has to end the test here, with
        // its error shown.
        ASSERT_TRUE(file.setup) << file.error.toStdString();
        // The file keeps types; its parameters come back sorted by label and name.
        for (const LabSetupParam& p : setup.params)
            EXPECT_TRUE(file.setup->params.contains(p))
                << p.label.toStdString() << "." << p.name.toStdString();
        // The loop above finds each parameter that was written; the equal count rules out that the
        // reader added more.
        EXPECT_EQ(file.setup->params.size(), setup.params.size());
        EXPECT_EQ(file.setup->data, setup.data);
        EXPECT_EQ(file.setup->camera, setup.camera);

        // A link keeps the order and gives texts, which the lab types when it applies them.
        const LabSetup::Read link = LabSetup::from_query(setup.lab, setup.to_query());
        // The query does not contain the lab, which is why from_query is given it separately.
        ASSERT_TRUE(link.setup) << link.error.toStdString();
        // The loop indexes both lists in step, so their sizes must agree first.
        ASSERT_EQ(link.setup->params.size(), setup.params.size());
        for (qsizetype i = 0; i < setup.params.size(); ++i) {
            const QVariant& sent = setup.params[i].value;
            // A link writes true as 1 and false as 0, where QVariant's own text would be "true" or
            // "false". Other values go by their usual text, 22.5 as "22.5".
            const QString expected =
                sent.typeId() == QMetaType::Bool ? (sent.toBool() ? "1" : "0") : sent.toString();
            EXPECT_EQ(link.setup->params[i].value.toString(), expected);
        }
        EXPECT_EQ(link.setup->data, setup.data);
        EXPECT_EQ(link.setup->camera, setup.camera);
    }
}

TEST(LabSetup, ALinkReadsLikeARouteQuery) {
    EXPECT_EQ(three_polarizers().link(), QStringLiteral("lab:exp1?P2.enabled=1&P2.angle=22.5&P3.enabled=1"));
    // λ is two bytes in UTF-8 and becomes %CE%BB, the slash %2F and the blank %20. The dot stays
    // as it is, because it parts the label from the name, and 30.0 is written as 30.
    const LabSetup plate{QStringLiteral("exp4"),
                         {{QStringLiteral("λ/2 pump"), QStringLiteral("angle"), 30.0}}};
    EXPECT_EQ(plate.link(), QStringLiteral("lab:exp4?%CE%BB%2F2%20pump.angle=30"));
    // Without parameters, data and camera the question mark goes as well.
    EXPECT_EQ(LabSetup{QStringLiteral("exp4")}.link(), QStringLiteral("lab:exp4"));
    const LabSetup::Read read =
        LabSetup::from_query(QStringLiteral("exp3"), QStringLiteral("P1.angle=22.5&P1.enabled=1&data=2"));
    ASSERT_TRUE(read.setup);
    // angle stays before enabled as in the query, and both values remain texts. data=2 has no dot
    // and is not taken for a parameter: it arrives as the data number below.
    EXPECT_EQ(read.setup->params, (QList<LabSetupParam>{{"P1", "angle", QStringLiteral("22.5")},
                                                        {"P1", "enabled", QStringLiteral("1")}}));
    EXPECT_EQ(read.setup->data, 2);
    EXPECT_FALSE(read.setup->camera);
}

TEST(LabSetup, MalformedFilesAreRefusedWithOneSentence) {
    // The cases go from the outside in: bytes that are no JSON object, then format, version, lab,
    // parameters, data and camera. Each breaks one thing and leaves the parts before it in order,
    // so the fragment shows which check refused it. Version 1.5 is refused as no version at all,
    // while 7 counts as a newer one.
    const struct {
        const char* bytes;
        const char* says;
    } cases[] = {
        {"", "cannot be read"},
        {"{\"format\": \"orlamund-lab\", \"version\": 1, \"lab\": \"exp1\"", "cannot be read"},
        {"[1, 2]", "cannot be read"},
        {"{\"version\": 1, \"lab\": \"exp1\"}", "not a lab set-up of this course"},
        {"{\"format\": \"orlamund-lab\", \"version\": 7, \"lab\": \"exp1\"}", "newer version"},
        {"{\"format\": \"orlamund-lab\", \"version\": \"1\", \"lab\": \"exp1\"}", "version is not a number"},
        {"{\"format\": \"orlamund-lab\", \"version\": 0.5, \"lab\": \"exp1\"}",
         "version (0.5) is not a version of the course"},
        {"{\"format\": \"orlamund-lab\", \"version\": 1.5, \"lab\": \"exp1\"}",
         "version (1.5) is not a version of the course"},
        {"{\"format\": \"orlamund-lab\", \"version\": 1}", "which lab"},
        {"{\"format\": \"orlamund-lab\", \"version\": 1, \"lab\": \"../exp1\"}", "which lab"},
        {"{\"format\": \"orlamund-lab\", \"version\": 1, \"lab\": \"exp1\", \"params\": [1]}",
         "expected form"},
        {"{\"format\": \"orlamund-lab\", \"version\": 1, \"lab\": \"exp1\", \"params\": {\"P1\": 3}}",
         "expected form"},
        {"{\"format\": \"orlamund-lab\", \"version\": 1, \"lab\": \"exp1\", \"params\": {\"P1\": {\"angle\": "
         "null}}}",
         "P1.angle in this set-up has no usable value"},
        {"{\"format\": \"orlamund-lab\", \"version\": 1, \"lab\": \"exp1\", \"params\": {\"P1\": {\"angle\": "
         "[1]}}}",
         "P1.angle in this set-up has no usable value"},
        {"{\"format\": \"orlamund-lab\", \"version\": 1, \"lab\": \"exp1\", \"data\": 1.5}",
         "not a data set number"},
        {"{\"format\": \"orlamund-lab\", \"version\": 1, \"lab\": \"exp1\", \"data\": -1}",
         "not a data set number"},
        {"{\"format\": \"orlamund-lab\", \"version\": 1, \"lab\": \"exp1\", \"camera\": {\"target\": [0, "
         "0]}}",
         "camera of this set-up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const LabSetup::Read read = LabSetup::from_json(QByteArray(c.bytes));
        // A refused file gives no set-up at all, not even the parts that could be read.
        EXPECT_FALSE(read.setup);
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.says))) << read.error.toStdString();
    }
    EXPECT_FALSE(LabSetup::from_json(QByteArray(LabSetup::MAX_FILE_BYTES + 1, ' ')).setup);
}

TEST(LabSetup, MalformedLinksAreRefusedWithOneSentence) {
    // A parameter needs an equals sign and exactly one dot, with something on both sides of it:
    // "angle" has no dot, "P1." no name, ".angle" no label, and "P1.angle.x" a dot too many. The
    // camera is the target's three coordinates and three more numbers; five are too few, and nan
    // is refused although it fills the sixth place. %0A is a line feed, refused even in the middle
    // of a label.
    const struct {
        const char* query;
        const char* says;
    } cases[] = {
        {"P1.angle", "has no value"},
        {"angle=22.5", "not of the form"},
        {"P1.=22.5", "not of the form"},
        {".angle=22.5", "not of the form"},
        {"P1.angle.x=1", "not of the form"},
        {"data=two", "not a data set number"},
        {"data=-1", "not a data set number"},
        {"camera=0,0.1,0,1.4,-24", "six numbers"},
        {"camera=0,0.1,0,1.4,-24,nan", "six numbers"},
        // A label may hold blanks and slashes, but not at its ends, and no control character.
        {"%20P1.angle=1", "not of the form"},
        {"P1%20.angle=1", "not of the form"},
        {"P%0A1.angle=1", "not of the form"},
    };
    // Each query goes with a valid lab name, so the error can only come from the query.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const LabSetup::Read read = LabSetup::from_query(QStringLiteral("exp1"), QString::fromUtf8(c.query));
        EXPECT_FALSE(read.setup);
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.says))) << read.error.toStdString();
    }
    // Here it is the other way round: the query is empty, and the name with its capital and blank
    // is what gets refused.
    EXPECT_FALSE(LabSetup::from_query(QStringLiteral("Exp 1"), QString()).setup);
    // Empty pieces are skipped, as in a page's query.
    EXPECT_TRUE(LabSetup::from_query(QStringLiteral("exp1"), QStringLiteral("&&P1.angle=1&")).setup);
}
