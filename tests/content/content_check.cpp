/*
 * Walks a chapter's JSON from sections to pages to blocks and gathers its faults as a list, each
 * with the place where it was found. The three public entry points each build a fresh Checker, so
 * the titles, exercise ids and problems it collects belong to one chapter and one call. Within a
 * run, the equation index is loaded before the sections, since equation and exercise blocks look
 * into it, and the hint to the next chapter is checked last, since it needs the text of the final
 * page. Blocks are sent to their check through a table from type name to member function. A
 * problem takes its place from m_where, so a step must set that before it reports.
 */
#include "content/content_check.h"

#include "lab_model/lab_setup.h"
#include "labs/experiment_table.h"
#include "platform/resource_root.h"
#include "ui/chapter/exercise_problem.h"
#include "ui/kit/typed_answer.h"
#include "ui/kit/text_kit.h"
#include "ui/widgets/phasor_model.h"
#include "ui/widgets/vector_playground_model.h"
#include "ui/widgets/widget_base.h"
#include "ui/kit/widget_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace ContentCheck {
namespace {

// What callout() accepts. A callout that names no kind counts as "note", so that entry has to stay
// in the list for such blocks to pass.
const QStringList CALLOUT_KINDS{"math", "note", "paradox", "lab", "video", "history"};

// Values a widget accepts for a text parameter; anything else silently falls back to a default,
// so a typo would show the wrong view without a word.
const std::map<std::pair<QString, QString>, QStringList>& choices() {
    // Keyed by the registry's name for the widget and the parameter's key, the pair widget() looks
    // up. A parameter without an entry here is checked for its kind but not for its value.
    static const std::map<std::pair<QString, QString>, QStringList> table{
        {{"vector_playground", "mode"}, VectorPlaygroundModel::MODES},
        {{"phasor_widget", "mode"}, PhasorModel::MODES},
    };
    return table;
}

// The words end the sentence "param ... is ...", which is why each noun carries its article.
QString json_kind(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    // Null and undefined values both end here.
    default:
        return QStringLiteral("null");
    }
}

// Whether a value from the page has the kind of the widget's default for the same key.
bool same_kind(const QVariant& fallback, const QJsonValue& given) {
    // JSON has a single number type, so integer and floating defaults are treated alike: a default
    // of 5 accepts 7.5 as well as 7.
    switch (fallback.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return given.isDouble();
    // A boolean default wants true or false in the page; 0 and 1 are numbers in JSON and do not
    // pass.
    case QMetaType::Bool:
        return given.isBool();
    case QMetaType::QString:
        return given.isString();
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        if (!given.isArray())
            return false;
        // The items are judged by the default's first item. An empty default gives nothing to
        // compare with, so a list with whatever content passes.
        const QVariantList items = fallback.toList();
        if (items.isEmpty())
            return true;
        // With a default of [1.0, 0.0], the list [3] passes and ["½"] does not. The length is not
        // compared, and nested lists are handled by the recursion.
        for (const QJsonValue& item : given.toArray())
            if (!same_kind(items.first(), item))
                return false;
        return true;
    }
    // Just the outer shape is compared; the keys inside the object are not looked at.
    case QMetaType::QVariantMap:
        return given.isObject();
    // A default of another type gives no JSON kind to hold the value against, so the value passes.
    default:
        return true;
    }
}

// Loads the picture instead of going by its presence on disk. The file extension merely chooses
// which loader is used.
bool picture_renders(const QString& file) {
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer svg(file);
        // An SVG can parse and still have an empty size, which would leave nothing to draw, so
        // both are asked for.
        return svg.isValid() && !svg.defaultSize().isEmpty();
    }
    QImageReader reader(file);
    // canRead() is a light look at the start of the data; the full read() also catches a file that
    // begins well and then cannot be decoded.
    return reader.canRead() && !reader.read().isNull();
}

// Returns the top-level object, or an empty one with a reason in *error. An empty object is also a
// valid result ("{}"), so a caller that must tell the two apart has to look at the error. On
// success *error is left as it was, so it must be passed in empty, and it must not be null. The
// reasons are worded to follow the file's name, as in "content/exp1/pages.json is not a JSON
// object".
QJsonObject read_object(const QString& file, QString* error) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot be read");
        return {};
    }
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError) {
        *error = QStringLiteral("does not parse: %1 at offset %2").arg(parse.errorString()).arg(parse.offset);
        return {};
    }
    // A list at the top, "[]", is sound JSON and gets past the parser, but it has no keys for the
    // callers to read.
    if (!doc.isObject()) {
        *error = QStringLiteral("is not a JSON object");
        return {};
    }
    return doc.object();
}

// A link with its text: the address and the words inside are the link's own business.
const QRegularExpression& link_span_of() {
    // The lazy .*? stops at the first [/url], so two links in one text are two spans and the words
    // between them are kept. Dots match line breaks too, so a link whose words run over a line end
    // is still found.
    static const QRegularExpression span(QStringLiteral("\\[url=[^\\]]*\\].*?\\[/url\\]"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return span;
}

// Lists and table cells may hold bare numbers: 2 becomes "2". Booleans, null, lists and objects
// give an empty string, which list() then reports as an empty item.
QString text_of(const QJsonValue& v) {
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble());
    return {};
}

// Good for one pass over one chapter. Titles, exercise ids and problems add up and are not
// cleared, so a second run() on the same object would report the page titles as duplicates.
class Checker {
public:
    // An id that is not in the chapter table, such as a demo folder's, leaves m_has_lab false and
    // m_next as built by default. The checks that depend on a lab or a following chapter then ask
    // nothing of it.
    explicit Checker(const QString& id) : m_id(id) {
        const auto& table = chapter_records();
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i].id == id) {
                m_has_lab = !table[i].lab.isEmpty();
                // The order of the table is the order of the course. The last row has no follower,
                // and m_next stays empty for it.
                if (i + 1 < table.size())
                    m_next = table[i + 1];
            }
    }

    // Collects problems in reading order and goes on after a fault; just a file that cannot be
    // read as an object ends the run early. Faults of the whole file carry the bare chapter id as
    // their place, which lets a caller tell them from faults of a section, page or block.
    std::vector<Problem> run() {
        const QString file = QStringLiteral("content/%1/pages.json").arg(m_id);
        m_where = m_id;
        QString error;
        const QJsonObject chapter = read_object(ResourceRoot::path(file), &error);
        if (!error.isEmpty()) {
            report(file + QLatin1Char(' ') + error);
            return m_problems;
        }
        // Must come before the sections: with m_index still empty, each equation block would be
        // reported as missing from the index.
        load_equations();
        const QJsonArray sections = chapter.value(QLatin1String("sections")).toArray();
        // A missing key, a value that is no list and an empty list all come out as an empty array
        // and get the same report.
        if (sections.isEmpty())
            report(QStringLiteral("has no sections"));
        // Counts pages through the whole chapter, not per section, so check_section takes it by
        // reference and moves it on.
        int page_index = 0;
        for (int s = 0; s < sections.size(); ++s)
            check_section(sections[s], s, page_index);
        // Runs after the last section, when m_last_page_text and m_last_page_where have settled on
        // the final page.
        check_lead_on();
        return m_problems;
    }

    // Builds one string per page: the title on the first line, then the texts of its blocks, one
    // to a line. Callers can therefore find a page by its first line and a table row as a run of
    // lines. The read error is dropped on purpose of the contract: an unreadable file yields an
    // empty object, the loops do not run and the result is empty.
    std::vector<QString> texts() {
        QString error;
        const QJsonObject chapter =
            read_object(ResourceRoot::path(QStringLiteral("content/%1/pages.json").arg(m_id)), &error);
        std::vector<QString> pages;
        for (const QJsonValue& section : chapter.value(QLatin1String("sections")).toArray())
            for (const QJsonValue& page : section.toObject().value(QLatin1String("pages")).toArray()) {
                QString all = page.toObject().value(QLatin1String("title")).toString();
                for (const QJsonValue& block : page.toObject().value(QLatin1String("blocks")).toArray())
                    for (const QString& t : visible_texts(block.toObject()))
                        all += QLatin1Char('\n') + t;
                pages.push_back(all);
            }
        return pages;
    }

    // Gathers the block types of the whole chapter into a set and then asks for the required ones,
    // so it does not matter on which page a block stands or how often it occurs. The contents of
    // the blocks are not judged here; that is run()'s work.
    std::vector<Problem> loop() {
        m_where = m_id;
        QString error;
        const QJsonObject chapter =
            read_object(ResourceRoot::path(QStringLiteral("content/%1/pages.json").arg(m_id)), &error);
        if (!error.isEmpty()) {
            report(QStringLiteral("content/%1/pages.json %2").arg(m_id, error));
            return m_problems;
        }
        std::set<QString> found; // block types, and callouts as "callout:<kind>"
        for (const QJsonValue& section : chapter.value(QLatin1String("sections")).toArray())
            for (const QJsonValue& page : section.toObject().value(QLatin1String("pages")).toArray())
                for (const QJsonValue& value : page.toObject().value(QLatin1String("blocks")).toArray()) {
                    const QJsonObject block = value.toObject();
                    // The same default as in check_page: a block without a type is a text block.
                    const QString type = block.value(QLatin1String("type")).toString(QStringLiteral("text"));
                    found.insert(type);
                    // A callout goes in twice, by type and by kind. One without a kind is entered
                    // as "callout:note" and so cannot stand in for a paradox or a history callout.
                    if (type == QLatin1String("callout"))
                        found.insert(QStringLiteral("callout:") +
                                     block.value(QLatin1String("kind")).toString(QStringLiteral("note")));
                }
        // Reports one problem for each missing key. The key is plain ASCII, while the description
        // holds curly quotes and therefore has to be read as UTF-8.
        const auto needs = [&](const char* key, const char* what) {
            if (!found.count(QLatin1String(key)))
                report(QStringLiteral("chapter has no %1").arg(QString::fromUtf8(what)));
        };
        needs("carousel", "carousel");
        needs("callout:paradox", "“paradox” callout");
        needs("callout:history", "“history” callout");
        // A chapter without a lab, like an introduction, is not asked for a widget or a lab block.
        if (m_has_lab) {
            needs("widget", "widget to explore");
            needs("lab", "lab block into its lab");
        }
        return m_problems;
    }

private:
    // Stamps the problem with the current m_where. A check that reports about something wider than
    // the current block has to set m_where back first.
    void report(const QString& what) { m_problems.push_back({m_where, what}); }

    // Unlike m_has_lab, which is about this chapter, this looks up another chapter's id. An
    // unknown id and a chapter with an empty lab both give false.
    static bool has_lab(const QString& id) {
        for (const ChapterRecord& c : chapter_records())
            if (c.id == id)
                return !c.lab.isEmpty();
        return false;
    }

    // The labs' data sets are generated by the application: a page that speaks of one says so.
    void check_data_honesty() {
        // Whole words are matched, so "data" alone does not trigger the rule, while "data set",
        // "data sets" and "sample data" do.
        static const QRegularExpression data(QStringLiteral("\\b(data sets?|sample sets?|sample data)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression labelled(QStringLiteral("\\b(simulated|generated)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
        // m_last_page_text holds the page being checked at this moment. The label may stand
        // anywhere among its blocks, in a caption or a cell as well as in running text. The page's
        // own title is not part of that text.
        if (m_last_page_text.contains(data) && !m_last_page_text.contains(labelled))
            report(QStringLiteral("speaks of a data set without saying that it is simulated"));
    }

    // An experiment's last page points the reader on to the next chapter of the course.
    void check_lead_on() {
        // Nothing is asked of a chapter without a lab, of the last chapter in the table, or of a
        // chapter in which no page was seen.
        if (!m_has_lab || m_next.empty() || m_last_page_where.isEmpty())
            return;
        // Either name will do, in upper or lower case: for a kicker "Experiment 2", the words "in
        // experiment 2" are enough.
        if (m_last_page_text.contains(m_next.kicker, Qt::CaseInsensitive) ||
            m_last_page_text.contains(m_next.title, Qt::CaseInsensitive))
            return;
        // By now m_where points at the last thing checked, usually a block; the problem belongs to
        // the page as a whole.
        m_where = m_last_page_where;
        report(
            QStringLiteral("the last page does not lead on to %1 (“%2”)").arg(m_next.kicker, m_next.title));
    }

    // A failed read is not reported here and leaves m_index empty. A chapter without equations
    // thus needs no index, and one with equations gets a report at each block that asks for a
    // missing entry.
    void load_equations() {
        const QString file = QStringLiteral("assets/math/%1/index.json").arg(m_id);
        QString error;
        m_index = read_object(ResourceRoot::path(file), &error).value(QLatin1String("equations")).toObject();
    }

    void check_section(const QJsonValue& value, int s, int& page_index) {
        m_where = QStringLiteral("%1 › section %2").arg(m_id).arg(s);
        const QJsonObject section = value.toObject();
        // Stops here, because an empty object in its place would add three more reports about a
        // missing id, title and pages.
        if (!value.isObject()) {
            report(QStringLiteral("section is not an object"));
            return;
        }
        if (section.value(QLatin1String("id")).toString().isEmpty())
            report(QStringLiteral("section has no id"));
        if (section.value(QLatin1String("title")).toString().isEmpty())
            report(QStringLiteral("section has no title for the table of contents"));
        const QJsonArray pages = section.value(QLatin1String("pages")).toArray();
        if (pages.isEmpty())
            report(QStringLiteral("section has no pages"));
        // The index goes up for a page that is not an object too; it becomes an empty object and
        // is reported as an empty page.
        for (const QJsonValue& page : pages)
            check_page(page.toObject(), page_index++);
    }

    // First checks the page as a whole, with m_where on the page, then its blocks, which each move
    // m_where to themselves. Page-level checks therefore have to stay above the block loop.
    void check_page(const QJsonObject& page, int index) {
        const QString title = page.value(QLatin1String("title")).toString();
        const QString page_where = QStringLiteral("%1 › page %2 “%3”").arg(m_id).arg(index).arg(title);
        m_where = page_where;
        check_text(title);
        // Readers (and the number check below) find a page by its title.
        if (!title.isEmpty() && !m_titles.insert(title).second)
            report(QStringLiteral("page title “%1” is used by an earlier page").arg(title));
        const QJsonArray blocks = page.value(QLatin1String("blocks")).toArray();
        // Overwritten by each page in turn, so that after the last one the two fields describe the
        // chapter's final page for check_lead_on().
        m_last_page_where = page_where;
        m_last_page_text.clear();
        for (const QJsonValue& block : blocks)
            m_last_page_text += visible_texts(block.toObject()).join(QLatin1Char('\n')) + QLatin1Char('\n');
        // Needs the text gathered just above and m_where still on the page.
        check_data_honesty();
        if (blocks.isEmpty())
            report(QStringLiteral("page is empty"));
        for (int b = 0; b < blocks.size(); ++b) {
            const QJsonObject block = blocks[b].toObject();
            // The default also applies when "type" is there but is not a string.
            const QString type = block.value(QLatin1String("type")).toString(QStringLiteral("text"));
            m_where = QStringLiteral("%1 › block %2 (%3)").arg(page_where).arg(b).arg(type);
            if (!blocks[b].isObject()) {
                report(QStringLiteral("block is not an object"));
                continue;
            }
            // The table gives the member function that checks this type. An unknown type is
            // reported and the next block is taken up.
            const auto kind = kinds().find(type);
            if (kind == kinds().end()) {
                report(QStringLiteral("unknown block type '%1'").arg(type));
                continue;
            }
            (this->*kind->second)(block);
        }
    }

    using BlockCheck = void (Checker::*)(const QJsonObject&);
    // A new block type needs an entry here as well as its method, or check_page will call it
    // unknown. The three heading types share needs_text, since a text is all they must have.
    static const std::map<QString, BlockCheck>& kinds() {
        static const std::map<QString, BlockCheck> table{
            {"section", &Checker::needs_text},
            {"heading", &Checker::needs_text},
            {"subheading", &Checker::needs_text},
            {"text", &Checker::text},
            {"list", &Checker::list},
            {"equation", &Checker::equation},
            {"figure", &Checker::figure},
            {"carousel", &Checker::carousel},
            {"table", &Checker::table},
            {"callout", &Checker::callout},
            {"widget", &Checker::widget},
            {"lab", &Checker::lab},
            {"video", &Checker::video},
            {"spacer", &Checker::spacer},
            {"question", &Checker::question},
            {"exercise", &Checker::exercise},
        };
        return table;
    }

    // The notation and the links of one piece of course text.
    void check_text(const QString& text) {
        // Works on the opening tag alone, so an address is checked even if its [/url] is missing;
        // the count of tags below reports that.
        static const QRegularExpression link(QStringLiteral("\\[url=([^\\]]*)\\]"));
        for (auto it = link.globalMatch(text); it.hasNext();)
            check_link(it.next().captured(1));

        static const QRegularExpression tag(
            QStringLiteral("\\[(/?)(b|i|center|url|color|font_size|font)(=[^\\]]*)?\\]"));
        // Adds one for an opening tag and takes one away for a closing tag, by name, and each sum
        // has to end at zero. "[b]loud" leaves b at 1 and is reported.
        std::map<QString, int> open;
        for (auto it = tag.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            open[m.captured(2)] += m.captured(1).isEmpty() ? 1 : -1;
        }
        for (const auto& [name, balance] : open)
            if (balance != 0)
                report(QStringLiteral("unbalanced [%1] in “%2”").arg(name, text));

        // A plain space between a number and its unit lets the line break between them.
        static const QRegularExpression loose_unit(
            QStringLiteral("\\d+(?:[.,]\\d+)? (%|nm|µm|mm|cm|km|m|ns|ms|s|/s|°)(?![\\w/])"));
        // Matches an ordinary space only, so a bound "57 /s" with U+00A0 passes. The lookahead
        // keeps the unit whole: in "5 more" the m is followed by a letter and does not count as
        // metres. In "the arms are 0.70 m long" the match is "0.70 m". Links are cut from a copy
        // first, since remove() changes the string it is called on.
        if (const auto m = loose_unit.match(QString(text).remove(link_span_of())); m.hasMatch())
            report(QStringLiteral("“%1” can break between number and unit; bind them with a no-break space")
                       .arg(m.captured(0)));

        // Whatever the rewriting leaves of ^ _ { } is shown raw instead of typeset.
        static const QRegularExpression any_tag(QStringLiteral("\\[[^\\]]*\\]"));
        // Runs the reader's own rewriting and looks at what is left over. "θ_P" keeps its
        // underscore and is reported.
        QString shown = TextKit::ketify(text);
        // Links go first, with address and words; once any_tag had taken out the [url] tags,
        // link_span_of could no longer tell which words were inside. The other tags go too,
        // because a name such as font_size has an underscore of its own.
        shown.remove(link_span_of()).remove(any_tag);
        for (const QChar c : {u'^', u'_', u'{', u'}'})
            if (shown.contains(c)) {
                // One report per text is enough, so the loop ends at the first character found, in
                // the order given.
                report(QStringLiteral("notation not typeset, '%1' left in “%2”").arg(c).arg(text));
                break;
            }
    }

    void check_link(const QString& address) {
        // Strict mode refuses a malformed address instead of repairing it. QUrl gives the scheme
        // in lower case, so "HTTPS" passes. An empty address has no scheme and is reported here,
        // which covers a video without a url.
        const QUrl url(address, QUrl::StrictMode);
        const QString scheme = url.scheme();
        if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
            url.host().isEmpty())
            report(QStringLiteral("link '%1' is not an http or https address").arg(address));
    }

    // A chain that stops at the first fault, so that a picture gets at most one report: no src,
    // outside the root, missing, or not drawable. The loaders are reached only with a file that
    // exists.
    void check_picture(const QString& src) {
        if (src.isEmpty()) {
            report(QStringLiteral("picture without src"));
            return;
        }
        const QString file = ResourceRoot::path(src);
        // An empty path is how ResourceRoot::path answers for a src like "../outside.svg".
        if (file.isEmpty())
            report(QStringLiteral("'%1' is outside the resource root").arg(src));
        else if (!QFileInfo::exists(file))
            report(QStringLiteral("'%1' does not exist").arg(src));
        else if (!picture_renders(file))
            report(QStringLiteral("'%1' is not a picture that renders").arg(src));
    }

    // Both a check of its own for headings and the first step of text, question and callout
    // blocks. Text made of blanks counts as none.
    void needs_text(const QJsonObject& block) {
        const QString text = block.value(QLatin1String("text")).toString();
        if (text.trimmed().isEmpty())
            report(QStringLiteral("has no text"));
        check_text(text);
    }

    // A question to try, with its answer printed right under it, is read before it is tried.
    void text(const QJsonObject& block) {
        needs_text(block);
        // Anchored to the start of the block, so "Try it" in the middle of a paragraph is left
        // alone. The mark after the words, a period or a colon, is optional.
        static const QRegularExpression try_it(QStringLiteral("^\\s*\\[b\\]Try it[.:]?\\[/b\\]"),
                                               QRegularExpression::CaseInsensitiveOption);
        if (block.value(QLatin1String("text")).toString().contains(try_it))
            report(QStringLiteral("a “Try it” question belongs in a question block, its answer hidden"));
    }

    void question(const QJsonObject& block) {
        needs_text(block);
        // The title is optional; an empty string passes check_text without a report.
        check_text(block.value(QLatin1String("title")).toString());
        const QString answer = block.value(QLatin1String("answer")).toString();
        if (answer.trimmed().isEmpty())
            report(QStringLiteral("question has no answer"));
        check_text(answer);
    }

    // An exercise can be asked and checked: its answer computes, with a unit and a tolerance,
    // and a hint and a worked solution stand ready. Progress keeps it by its id.
    void exercise(const QJsonObject& block) {
        // The parsed exercise knows its own rules, and its findings are passed on as they are. The
        // checks below still run afterwards, so one exercise can bring several reports.
        const ExerciseProblem spec = ExerciseProblem::from(block);
        for (const QString& problem : spec.problems())
            report(problem);
        const std::optional<double> expected = spec.expected();
        // Written in the C locale so that the result does not depend on the machine the check runs
        // on. Without a computed value the comparison below is skipped.
        const QString result =
            expected ? TypedAnswer::written(*expected, spec.decimals(), QLocale::c()) : QString();
        // No-break spaces become plain ones on a copy of the solution before the search. For light
        // at 45° on a polarizer at 0° the result is "50"; a solution that ends in 59 does not hold
        // it and is reported.
        if (expected && !QString(spec.solution).replace(QChar(0x00a0), u' ').contains(result))
            report(QStringLiteral("the worked solution does not arrive at %1, the answer as computed")
                       .arg(result));
        // An empty id is not entered, so two exercises without one are not called duplicates of
        // each other. insert() returns false in .second when the id was already there.
        if (!spec.id.isEmpty() && !m_exercise_ids.insert(spec.id).second)
            report(QStringLiteral("exercise id '%1' is used by an earlier exercise").arg(spec.id));
        for (const QString& text : {spec.title, spec.text, spec.hint, spec.solution})
            check_text(text);
        for (const QString& choice : spec.choices)
            check_text(choice);
        // The equation is optional here. An id that is not in the index gives an undefined value,
        // which turns into an empty object.
        if (!spec.equation.isEmpty() && m_index.value(spec.equation).toObject().isEmpty())
            report(
                QStringLiteral("equation '%1' is not in assets/math/%2/index.json").arg(spec.equation, m_id));
    }

    void list(const QJsonObject& block) {
        const QJsonArray items = block.value(QLatin1String("items")).toArray();
        if (items.isEmpty())
            report(QStringLiteral("list has no items"));
        for (const QJsonValue& item : items) {
            // text_of lets numbers through, so ["one", 2] is a good list, while a nested list or
            // object comes back empty and is reported.
            if (text_of(item).trimmed().isEmpty())
                report(QStringLiteral("list item is empty or not a text"));
            check_text(text_of(item));
        }
    }

    void equation(const QJsonObject& block) {
        const QString eq = block.value(QLatin1String("id")).toString();
        // Done before the lookup, so that faults in the caption are reported even if the equation
        // itself is missing and the method returns early.
        check_text(block.value(QLatin1String("caption")).toString());
        const QJsonObject entry = m_index.value(eq).toObject();
        if (eq.isEmpty() || entry.isEmpty()) {
            report(QStringLiteral("equation '%1' is not in assets/math/%2/index.json").arg(eq, m_id));
            return;
        }
        const QString file = entry.value(QLatin1String("file")).toString();
        const QString path = ResourceRoot::path(QStringLiteral("assets/math/%1/%2").arg(m_id, file));
        // The order matters: an empty file name would make the path point at the chapter's math
        // folder, which exists. Only an existing file gets as far as being drawn.
        if (file.isEmpty() || path.isEmpty() || !QFileInfo::exists(path) || !picture_renders(path))
            report(QStringLiteral("the image of equation '%1' does not render").arg(eq));
    }

    void figure(const QJsonObject& block) {
        check_picture(block.value(QLatin1String("src")).toString());
        check_text(block.value(QLatin1String("caption")).toString());
    }

    void carousel(const QJsonObject& block) {
        const QJsonArray slides = block.value(QLatin1String("slides")).toArray();
        if (slides.isEmpty())
            report(QStringLiteral("carousel has no slides"));
        // A slide that is not an object becomes an empty one and is reported as a picture without
        // src. The caption is optional.
        for (const QJsonValue& slide : slides) {
            check_picture(slide.toObject().value(QLatin1String("src")).toString());
            check_text(slide.toObject().value(QLatin1String("caption")).toString());
        }
    }

    void table(const QJsonObject& block) {
        const QJsonArray header = block.value(QLatin1String("header")).toArray();
        const QJsonArray rows = block.value(QLatin1String("rows")).toArray();
        if (rows.isEmpty())
            report(QStringLiteral("table has no rows"));
        // The header sets the width; without one the first row does. With neither, the value is
        // never compared, because there are no rows to loop over. A header of three cells over the
        // row ["1", "2"] gives "row 0 has 2 cells, the table has 3 columns".
        const qsizetype columns = !header.isEmpty() ? header.size()
                                  : rows.isEmpty()  ? 1
                                                    : rows[0].toArray().size();
        for (const QJsonValue& cell : header)
            check_text(text_of(cell));
        // Cells flow across rows, so one short row shifts every cell after it.
        for (int r = 0; r < rows.size(); ++r) {
            const QJsonArray row = rows[r].toArray();
            if (row.size() != columns)
                report(QStringLiteral("row %1 has %2 cells, the table has %3 columns")
                           .arg(r)
                           .arg(row.size())
                           .arg(columns));
            for (const QJsonValue& cell : row)
                check_text(text_of(cell));
        }
    }

    void callout(const QJsonObject& block) {
        const QString kind = block.value(QLatin1String("kind")).toString(QStringLiteral("note"));
        if (!CALLOUT_KINDS.contains(kind))
            report(QStringLiteral("unknown callout kind '%1'").arg(kind));
        check_text(block.value(QLatin1String("title")).toString());
        needs_text(block);
    }

    void widget(const QJsonObject& block) {
        const QString scene = block.value(QLatin1String("scene")).toString();
        if (block.contains(QLatin1String("height")) &&
            !(block.value(QLatin1String("height")).toDouble() > 0.0))
            report(QStringLiteral("widget height is not a positive number"));
        if (scene.isEmpty() || !WidgetRegistry::has(scene)) {
            report(QStringLiteral("no widget '%1' in the widget registry").arg(scene));
            return;
        }
        // Made without a parent, so the unique_ptr owns it and deletes it on each way out. A
        // widget can be built only while a QApplication exists, which a test program that calls
        // this has to provide.
        const std::unique_ptr<QWidget> made(WidgetRegistry::create(scene));
        // The defaults live in WidgetBase. A widget of another class has none to compare with, and
        // its parameters cannot be checked.
        const auto* base = dynamic_cast<const WidgetBase*>(made.get());
        if (!base) {
            report(QStringLiteral("widget '%1' has no parameter defaults").arg(scene));
            return;
        }
        const QVariantMap defaults = base->defaults();
        // Left out, the params are fine; null, a list or a text is reported, and toObject() then
        // gives an empty object so that the loop has nothing to do.
        const QJsonValue params = block.value(QLatin1String("params"));
        if (!params.isUndefined() && !params.isObject())
            report(QStringLiteral("widget params are not an object"));
        const QString name = WidgetRegistry::name_of(scene);
        const QJsonObject given = params.toObject();
        for (auto it = given.begin(); it != given.end(); ++it) {
            // A key without a default is one the widget does not know. There is no kind to
            // compare, so the next key is taken up.
            if (!defaults.contains(it.key())) {
                report(QStringLiteral("%1 has no param %2").arg(name, it.key()));
                continue;
            }
            if (!same_kind(defaults.value(it.key()), it.value()))
                report(QStringLiteral("%1 param %2 is %3, unlike its default")
                           .arg(name, it.key(), json_kind(it.value())));
            // Runs even if the kind was wrong. A number given for a mode turns into an empty text
            // here and is then reported a second time, as not being one of the allowed values.
            const auto allowed = choices().find({name, it.key()});
            if (allowed != choices().end() && !allowed->second.contains(it.value().toString()))
                report(QStringLiteral("%1 param %2 is '%3', not one of %4")
                           .arg(name, it.key(), it.value().toString(),
                                allowed->second.join(QLatin1String(", "))));
        }
    }

    void lab(const QJsonObject& block) {
        // A chapter without a lab of its own may open another chapter's, named by "lab".
        const QString target = block.value(QLatin1String("lab")).toString();
        // Naming no target means this chapter's own lab, so only then does the chapter need to
        // have one.
        if (target.isEmpty() && !m_has_lab)
            report(QStringLiteral("lab block in a chapter that has no lab"));
        if (!target.isEmpty() && !has_lab(target))
            report(QStringLiteral("lab block names '%1', which is no chapter with a lab").arg(target));
        check_text(block.value(QLatin1String("label")).toString());
        // Optional: the set-up the lab opens with, written like the query of a link.
        const QJsonValue settings = block.value(QLatin1String("settings"));
        if (settings.isUndefined())
            return;
        // An explicit null is not the same as leaving the key out and is reported as not a text.
        // Otherwise the string goes through LabSetup::from_query, and the error it gives is passed
        // on in the report.
        if (!settings.isString() || settings.toString().isEmpty())
            report(QStringLiteral("lab settings are not a text like \"P1.angle=22.5&P1.enabled=1\""));
        else if (const LabSetup::Read read = LabSetup::from_query(QStringLiteral("lab"), settings.toString());
                 !read.setup)
            report(QStringLiteral("lab settings: %1").arg(read.error));
    }

    void video(const QJsonObject& block) {
        check_text(block.value(QLatin1String("title")).toString());
        check_link(block.value(QLatin1String("url")).toString());
    }

    void spacer(const QJsonObject& block) {
        // Zero is allowed here, unlike for a widget; a negative height is reported.
        if (block.contains(QLatin1String("height")) &&
            !(block.value(QLatin1String("height")).toDouble() >= 0.0))
            report(QStringLiteral("spacer height is not a number of at least 0"));
    }

    // Collects by key and not by block type, so texts(), the data-set rule and the lead-on rule
    // all read a block the same way. The order is fixed: single texts, list items, header, rows,
    // choices, slide captions.
    static QStringList visible_texts(const QJsonObject& block) {
        QStringList out;
        // In a question "answer" is the text itself. In an exercise it is an object, for which
        // text_of gives an empty line, and the choices inside it are picked up further down.
        for (const char* key : {"text", "caption", "title", "label", "answer", "hint", "solution"})
            if (block.contains(QLatin1String(key)))
                out << text_of(block.value(QLatin1String(key)));
        for (const QJsonValue& item : block.value(QLatin1String("items")).toArray())
            out << text_of(item);
        for (const QJsonValue& cell : block.value(QLatin1String("header")).toArray())
            out << text_of(cell);
        // Row by row, one line for each cell, so the cells of a table row are neighbours in the
        // page's text.
        for (const QJsonValue& row : block.value(QLatin1String("rows")).toArray())
            for (const QJsonValue& cell : row.toArray())
                out << text_of(cell);
        for (const QJsonValue& choice :
             block.value(QLatin1String("answer")).toObject().value(QLatin1String("choices")).toArray())
            out << text_of(choice);
        for (const QJsonValue& slide : block.value(QLatin1String("slides")).toArray())
            out << text_of(slide.toObject().value(QLatin1String("caption")));
        return out;
    }

    QString m_id;
    bool m_has_lab = false;
    // The chapter that follows in the table, for check_lead_on().
    ChapterRecord m_next;
    QString m_last_page_where;
    QString m_last_page_text;
    // The "equations" object of the chapter's index, from equation id to its entry.
    QJsonObject m_index;
    // The place that report() writes into the next problem.
    QString m_where;
    // Holds the titles seen so far in the whole chapter, across its sections.
    std::set<QString> m_titles;
    std::set<QString> m_exercise_ids;
    std::vector<Problem> m_problems;
};

} // namespace

std::vector<Problem> check_chapter(const QString& id) { return Checker(id).run(); }

std::vector<QString> page_texts(const QString& id) { return Checker(id).texts(); }

std::vector<Problem> check_course_loop(const QString& id) { return Checker(id).loop(); }

// Each line reads "place: fault". No problems give an empty string.
QString describe(const std::vector<Problem>& problems) {
    QStringList lines;
    for (const Problem& p : problems)
        lines << p.where + QStringLiteral(": ") + p.what;
    return lines.join(QLatin1Char('\n'));
}

QStringList chapters_with_content() {
    QStringList ids;
    const QDir content(ResourceRoot::path(QStringLiteral("content")));
    // Sorted by name, so that the order does not change from one run or file system to the next. A
    // folder without a pages.json is passed over.
    for (const QString& id : content.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo::exists(content.filePath(id + QStringLiteral("/pages.json"))))
            ids << id;
    return ids;
}

} // namespace ContentCheck
