// Wire encodings of the field kinds, the frame header, and every body of the catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/ByteBuffer.h"
#include "net/Frame.h"
#include "net/Head.h"
#include "net/MessageFactory.h"
#include "net/XYPoint.h"
#include "net/messages/AchievementMessages.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "net/messages/TollgateMessages.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Copies length bytes from the start of the buffer, so the result can be compared or kept after
// the buffer is gone.
Bytes bytesOf(const ByteBuffer& b) {
    return Bytes(b.getBuffer(), b.getBuffer() + b.length);
}

Bytes written(IMsgBody& body) {
    ByteBuffer b;
    // write takes the address of a pointer, hence the named variable. The bytes are then read back
    // from b, the buffer it points to.
    ByteBuffer* p = &b;
    body.write(&p);
    return bytesOf(b);
}

// Callers may pass a temporary, as reader(bytesOf(*f)) does. The buffer therefore has to keep its
// own copy of the bytes, because the vector is gone before the first read.
std::unique_ptr<ByteBuffer> reader(const Bytes& bytes) {
    return std::make_unique<ByteBuffer>(bytes.data(), static_cast<int>(bytes.size()), true);
}

// Gives every field of a body a distinct value: ints count up, texts name their position,
// lists get two elements, optional records are present.
struct Filler {
    // One counter serves the whole body, nested records included. Two fields swapped between write
    // and read then show up as different values.
    int next = 1;
    // The first five counter values come out negative and later ones positive: 1 gives -32081, 6
    // gives 7514. That exercises the sign and several bytes of the int.
    void i32(int32_t& v) { v = next++ * 7919 - 40000; }
    void i16(int16_t& v) { v = static_cast<int16_t>(-(next++)); }
    void u16(uint16_t& v) { v = static_cast<uint16_t>(next++); }
    void u8(uint8_t& v) { v = static_cast<uint8_t>(next++); }
    // The two leading characters take three bytes each in UTF-8, so a length counted in characters
    // instead of bytes would break the round trip.
    void str(std::string& v) { v = "字段" + std::to_string(next++); }
    void strList(std::vector<std::string>& v) {
        v.clear();
        for (int k = 0; k < 2; ++k) v.push_back("t" + std::to_string(next++));
    }
    // Elements of a braced list are evaluated left to right, so the two increments have a fixed
    // order: a counter at 4 gives 4 and -5.
    void i32List(std::vector<int32_t>& v) { v = {next++, -(next++)}; }
    template <class T>
    void records(RecordList<T>& list) {
        list.clear();
        for (int k = 0; k < 2; ++k) {
            T* r = new T();
            // The record describes its own fields to this same visitor, so records inside records
            // are filled by the same calls and share the counter.
            r->fields(*this);
            list.push_back(r);
        }
    }
    template <class T>
    void optional(OptionalRecord<T>& field) {
        T* r = new T();
        r->fields(*this);
        // The field takes over the new record and counts as present from here on, so the round
        // trip writes and reads the record as well.
        field.reset(r);
    }
};

// Renders every field as text, so two bodies can be compared value by value.
struct Dumper {
    // The letter in front of each value names its kind and the semicolon ends it. Without them an
    // int 12 followed by a 3 would look like a 1 followed by 23.
    std::string out;
    void i32(int32_t& v) { out += "i" + std::to_string(v) + ";"; }
    void i16(int16_t& v) { out += "h" + std::to_string(v) + ";"; }
    void u16(uint16_t& v) { out += "u" + std::to_string(v) + ";"; }
    void u8(uint8_t& v) { out += "b" + std::to_string(v) + ";"; }
    void str(std::string& v) { out += "s" + v + ";"; }
    void strList(std::vector<std::string>& v) {
        out += "[";
        for (auto& s : v) str(s);
        out += "]";
    }
    void i32List(std::vector<int32_t>& v) {
        out += "[";
        for (auto& i : v) i32(i);
        out += "]";
    }
    template <class T>
    void records(RecordList<T>& list) {
        // The element count goes in front, so lists of empty records still differ if their lengths
        // differ.
        out += "{" + std::to_string(list.size());
        for (T* r : list) r->fields(*this);
        out += "}";
    }
    template <class T>
    void optional(OptionalRecord<T>& field) {
        // The sign tells an absent record from a present one whose fields produce no text.
        out += field ? "+" : "-";
        if (field)
            field->fields(*this);
    }
};

// Takes a non-const reference because the fields visitor is handed its members as mutable
// references; Dumper itself just reads them.
template <class T>
std::string dump(T& body) {
    Dumper d;
    body.fields(d);
    return d.out;
}

struct Case {
    // 0 marks a class that no message number carries. Such an entry is skipped by the factory test
    // but still makes the round trip.
    int32_t number;
    // A type_info object lives until the program ends, so a plain pointer is enough.
    const std::type_info* type;
    // Fills a body, writes it, reads it into a fresh one and compares; then reads every
    // truncation of the bytes. Returns the failure text, empty when all held.
    std::string (*check)();
};

// Four checks in rising order of detail: the read succeeds, it uses up the bytes, the values
// agree, and writing the copy gives the same bytes. The first one that fails decides the returned
// text.
template <class T>
std::string roundTrip() {
    T original;
    Filler fill;
    original.fields(fill);
    const Bytes bytes = written(original);

    T copy;
    auto in = reader(bytes);
    copy.read(in.get());
    if (in->hasFailed())
        return "read of its own bytes failed";
    // Leftover bytes mean that read stopped short of what write produced, for instance by skipping
    // a trailing field.
    if (in->remaining() != 0)
        return "read left " + std::to_string(in->remaining()) + " bytes";
    if (dump(copy) != dump(original))
        return "values differ: " + dump(copy) + " vs " + dump(original);
    if (written(copy) != bytes)
        return "rewritten bytes differ";

    // Every cut short must fail cleanly and stay within the bytes.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        // The cut runs from 0 to one byte short of the whole, so each part lacks at least the last
        // byte and has to set the failure flag. A class without fields writes no bytes, so this
        // loop does not run for it.
        Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        T partial;
        auto pin = reader(part);
        partial.read(pin.get());
        if (!pin->hasFailed())
            return "a body cut at " + std::to_string(cut) + " read without failure";
    }
    return std::string();
}

// Ties number, type and round trip to one class. Taking the address of roundTrip<T> turns the
// template into a plain function pointer, so classes of different types fit into one list.
template <class T>
Case entry(int32_t number) {
    return Case{number, &typeid(T), &roundTrip<T>};
}

// The single table behind both catalogue tests, built on the first call. Numbered entries must
// stand in the order that MessageFactory::knownNumbers() returns, because the two lists are
// compared element by element. A new message needs its entry here and a higher total in the
// factory test.
const std::vector<Case>& catalogue() {
    static const std::vector<Case> cases = {
        entry<LoginRequest>(1001),
        entry<LoginResponse>(1002),
        entry<RegistRequest>(1003),
        entry<RegistResponse>(1004),
        entry<CreateRoleRequest>(1005),
        entry<CreateRoleResponse>(1006),
        entry<OperateItemRequest>(1007),
        entry<GetMailRequest>(1008),
        entry<GetMailResponse>(1009),
        entry<DelMailRequest>(1010),
        entry<DelMailResponse>(1011),
        entry<ReadMailRequest>(1012),
        entry<ReadMailResponse>(1013),
        entry<PullMailRequest>(1014),
        entry<PullMailResponse>(1015),
        entry<UseItemRequest>(1016),
        entry<UseItemResponse>(1017),
        entry<GameUpgradeFinishRequest>(1018),
        entry<GameUpgradeFinishResponse>(1019),
        entry<GameFreeFinishRequest>(1020),
        entry<GameFreeFinishResponse>(1021),
        entry<ExpandBaoGuoRequest>(1022),
        entry<ExpandBaoGuoResponse>(1023),
        entry<GetAchievementsRequest>(1038),
        entry<GetAchievementsResponse>(1039),
        entry<GetTitlesRequest>(1040),
        entry<GetTitlesResponse>(1041),
        entry<UpdateTitlesRequest>(1042),
        entry<UpdateTitlesResponse>(1043),
        entry<AddFriendRequest>(1044),
        entry<DelFriendRequest>(1045),
        entry<AgreeFriendRequest>(1046),
        entry<RefuseFriendRequest>(1047),
        entry<GiveFriendTiliRequest>(1048),
        entry<GiveFriendTiliResponse>(1049),
        entry<GetApplyFriendListRequest>(1050),
        entry<GetApplyFriendListResponse>(1051),
        entry<DelFriendResponse>(1052),
        entry<AgreeFriendResponse>(1053),
        entry<RefuseFriendResponse>(1054),
        entry<SearchFriendRequest>(1055),
        entry<SearchFriendResponse>(1056),
        entry<BodyOrderQueryRequest>(1057),
        entry<OrderQueryResponse>(1058),
        entry<ChangeSceneRequest>(1059),
        entry<RoleInfoQueryRequest>(1060),
        entry<RoleInfoQueryResponse>(1061),
        entry<PhysicalQueryRequest>(1062),
        entry<PhysicalQueryResponse>(1063),
        entry<ShopBuyRequest>(1064),
        entry<RecommendFriendRequest>(1065),
        entry<RecommendFriendResponse>(1066),
        entry<PullAllMailRequest>(1067),
        entry<PullAllMailResponse>(1068),
        entry<CacheInfoQueryRequest>(1069),
        entry<CacheInfoQueryResponse>(1070),
        entry<GetContinuousLoginRequest>(1071),
        entry<GetContinuousLoginResponse>(1072),
        entry<BuyPhysicalRequest>(1073),
        entry<PullAchievementGolsRequest>(1074),
        entry<PullAchievementGolsResponse>(1075),
        entry<ErrorNotify>(2001),
        entry<EnterMapNotify>(2002),
        entry<RoleInfoNotify>(2003),
        entry<ItemsInfoNotify>(2004),
        entry<ItemChangeNotify>(2005),
        entry<GuanKaInfoNotify>(2006),
        entry<GuanKaChangeInfoNotify>(2007),
        entry<NoticeInfoNotify>(2008),
        entry<FriendListNotify>(2009),
        entry<FriendChangedNotify>(2010),
        entry<AchievementInfoNotify>(2011),
        entry<OnlineInfoNotify>(2012),
        entry<PresentInfoNotify>(2013),
        entry<PayInfoNotify>(2014),
        entry<GameStateNotify>(2015),
        entry<UserSessionClosed>(3001),
        entry<HeartServerToClientRequest>(3002),
        entry<HeartServerToClientResponse>(3003),
        entry<HeartClientToServerRequest>(3004),
        entry<HeartClientToServerResponse>(3005),
        entry<ReconnectRequest>(3006),
        entry<SystemHandRequest>(9001),
        entry<SystemCloseSessionRequest>(9002),
        entry<GameMultiRequest>(10101),
        entry<GameMultiNotify>(10102),
        entry<GameMultiGetmsgRequest>(10103),
        entry<GameMultiAnswerRequest>(10104),
        entry<GameMultiAnswerNotify>(10105),
        entry<GameMultiPushRequest>(10106),
        entry<GameMultiPushNotify>(10107),
        entry<GameMultiResultNotify>(10108),
        entry<GameMultiUseItemNotify>(10109),
        entry<GameMultiCancelItemRequest>(10110),
        entry<GameMultiCancelItemNotify>(10111),
        entry<IndexHandRequest>(11000),
        entry<ServerHandPayRequest>(11001),
        entry<ServerHandPayResponse>(11002),
        entry<GmRequest>(11100),
        entry<MessageRequest>(20101),
        entry<MessageNotify>(20102),
        // Records and the catalogue classes that no number carries.
        entry<RoleInfo>(0),
        entry<NodeRoleInfo>(0),
        entry<OrderRoleInfo>(0),
        entry<ItemInfo>(0),
        entry<ItemOperate>(0),
        entry<QuestionAnswer>(0),
        entry<BoxItem>(0),
        entry<GuanKa>(0),
        entry<Achievement>(0),
        entry<Title>(0),
        entry<Question2>(0),
        entry<FriendInfo>(0),
        entry<MailInfo>(0),
        entry<PresentInfo>(0),
        entry<XYPoint>(0),
        entry<GameMultiResponse>(0),
        entry<GameMultiAnswerResponse>(0),
        entry<GameMultiPushResponse>(0),
        entry<GameMultiResultResponse>(0),
        entry<GameMultiStartRequest>(0),
        entry<GameMultiStartResponse>(0),
        entry<GameMultiUseItemRequest>(0),
        entry<GameMultiUseItemResponse>(0),
    };
    return cases;
}

}  // namespace

TEST(MessageCatalogue, FactoryBuildsTheClassOfEachOfTheHundredAndOneNumbers) {
    std::vector<int32_t> numbers;
    for (const Case& c : catalogue()) {
        if (c.number == 0)
            continue;
        numbers.push_back(c.number);
        // createBody hands over a new object, which the unique_ptr releases at the end of the
        // turn.
        std::unique_ptr<IMsgBody> body(MessageFactory::createBody(c.number));
        ASSERT_NE(body, nullptr) << c.number;
        // typeid on the dereferenced pointer gives the dynamic class, so an object of a related
        // class does not pass.
        EXPECT_EQ(typeid(*body), *c.type) << c.number;
    }
    EXPECT_EQ(numbers.size(), 101u);
    EXPECT_EQ(MessageFactory::knownNumbers(), numbers);
    // Values beside and between the number ranges. 1024 and 1037 are the two ends of the gap after
    // 1023, 1076 follows the last number of its range, and 0, the table's mark for unnumbered
    // classes, must not build anything either.
    for (int32_t n : {0, 1000, 1024, 1030, 1037, 1076, 2000, 2016, 3000, 3007, 9000, 10100, 10112, 11003,
                      11099, 20100, 20103, -1})
        EXPECT_EQ(MessageFactory::createBody(n), nullptr) << n;
}

TEST(MessageCatalogue, EveryBodyAndRecordRoundTripsAndFailsCleanlyWhenCut) {
    for (const Case& c : catalogue()) {
        // check returns the reason as text, so comparing with an empty string prints that reason
        // on failure. The type name is needed in the message because many entries share the number
        // 0.
        EXPECT_EQ(c.check(), "") << c.type->name() << " (" << c.number << ")";
    }
}

TEST(WireFormat, ExactBytesOfTheFieldKindsAndTheFrame) {
    struct Row {
        const char* what;
        Bytes actual;
        Bytes expected;
    };
    std::vector<Row> rows;

    {  // a 20-byte body: 31-byte frame, length 00 1F, flag byte 0
        // The header takes 11 bytes: two for the length, four for the sequence, four for the
        // number and one for the flag, high byte first. The length counts the header too: 20 + 11
        // = 31, or 0x1F. Number 1016 is 0x03F8.
        Bytes body(20, 0xAB);
        std::unique_ptr<ByteBuffer> f(frame::build(body.data(), body.size(), 1, 1016));
        Bytes head = bytesOf(*f);
        // Drops the body, so that just the 11 header bytes are compared.
        head.resize(11);
        rows.push_back({"20-byte body header", head, {0x00, 0x1F, 0, 0, 0, 1, 0, 0, 0x03, 0xF8, 0}});
    }
    {  // a 31-byte body gives length 42
        Bytes body(31, 1);
        std::unique_ptr<ByteBuffer> f(frame::build(body.data(), body.size(), 2, 1001));
        rows.push_back({"31-byte body length", Bytes(f->getBuffer(), f->getBuffer() + 2), {0x00, 0x2A}});
    }
    {
        // This body consists of one text, which shows the encoding alone: a two-byte length and
        // then the bytes, without a closing zero.
        UpdateTitlesRequest t;
        t.titleId = "abc";
        rows.push_back({"text abc", written(t), {0x00, 0x03, 0x61, 0x62, 0x63}});
        t.titleId.clear();
        rows.push_back({"empty text", written(t), {0x00, 0x00}});
    }
    {
        // A list is a two-byte count followed by its records, each with a marker byte of 1 in
        // front.
        GuanKaInfoNotify n;
        for (int k = 1; k <= 2; ++k) {
            auto* g = new GuanKa();
            g->bigIndex = k;
            n.guanKas.push_back(g);
        }
        Bytes expected = {0x00, 0x02};
        for (int k = 1; k <= 2; ++k) {
            Bytes rec = {0x01, 0, 0, 0, static_cast<unsigned char>(k)};
            // One marker byte and five ints of four bytes make 21. bigIndex is already in place,
            // and the other four ints are filled with zeros, which relies on a new GuanKa starting
            // at zero.
            rec.resize(1 + 20, 0);
            expected.insert(expected.end(), rec.begin(), rec.end());
        }
        rows.push_back({"list of two records", written(n), expected});
    }
    {
        LoginRequest l;
        // The other fields keep their defaults and still take up eight zero bytes in front of the
        // platform, since an empty text is written as its two-byte length. The 7 counts the
        // letters of android.
        l.platform = "android";
        rows.push_back({"login with empty texts",
                        written(l),
                        {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x07, 'a', 'n', 'd', 'r', 'o', 'i', 'd'}});
    }
    {
        GameMultiAnswerRequest a;  // the int goes before the text
        // As a four-byte two's complement int, -1 is four bytes of FF.
        a.reply = -1;
        a.challengerRoleId = "r";
        rows.push_back({"duel answer", written(a), {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 'r'}});
    }
    {
        XYPoint p;
        // The coordinates are two-byte signed values, so -2 becomes FF FE.
        p.x = -2;
        p.y = 3;
        rows.push_back({"point", written(p), {0xFF, 0xFE, 0x00, 0x03}});
    }
    for (const Row& r : rows) EXPECT_EQ(r.actual, r.expected) << r.what;
}

TEST(WireFormat, ReaderIgnoresMarkersAndHonoursPresenceAndSignedCounts) {
    // One bag record: the text 35 with its two-byte length, then count 2, slot 3 and one more int
    // of 0.
    const Bytes item = {0x00, 0x02, '3', '5', 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0};
    // The byte in front of a list record is read and ignored. Even 0 must not be taken as absent,
    // unlike the presence byte of an optional record in the next block.
    for (unsigned char marker : {0x00, 0x01, 0x07}) {
        // Two ints, 18 and 30, then a count of 1 and the marker. The record bytes are appended
        // behind it.
        Bytes bytes = {0, 0, 0, 18, 0, 0, 0, 30, 0x00, 0x01, marker};
        bytes.insert(bytes.end(), item.begin(), item.end());
        ItemsInfoNotify bag;
        auto in = reader(bytes);
        bag.read(in.get());
        ASSERT_FALSE(in->hasFailed()) << int(marker);
        ASSERT_EQ(bag.items.size(), 1u);
        EXPECT_EQ(bag.items[0]->templateId, "35");
        EXPECT_EQ(bag.items[0]->count, 2);
        EXPECT_EQ(bag.items[0]->slot, 3);
    }
    {  // presence byte 0: no record, nothing more read for it
        Bytes bytes = {0x00, 0x7F};
        GuanKaChangeInfoNotify n;
        auto in = reader(bytes);
        n.read(in.get());
        EXPECT_FALSE(n.guanKa);
        // The 0x7F must still be unread. A reader that went on to the record's fields would
        // consume it and run out of bytes.
        EXPECT_EQ(in->remaining(), 1);
    }
    {  // a count with its top bit set reads as an empty list
        // As a signed 16-bit value 0x8001 is -32767, which gives no records and is not an error.
        // Read as unsigned it would announce 32769 records and fail for lack of bytes.
        Bytes bytes = {0x80, 0x01};
        GuanKaInfoNotify n;
        auto in = reader(bytes);
        n.read(in.get());
        EXPECT_TRUE(n.guanKas.empty());
        EXPECT_FALSE(in->hasFailed());
    }
    {  // a text is taken up to its first zero byte, and the whole count is consumed
        // The length is 4, so the int starts after the c. A reader that stopped at the zero byte
        // would keep the right text but build the result from the wrong bytes.
        Bytes bytes = {0x00, 0x04, 'a', 0, 'b', 'c', 0, 0, 0, 5};
        LoginResponse r;
        auto in = reader(bytes);
        r.read(in.get());
        EXPECT_EQ(r.text, "a");
        EXPECT_EQ(r.result, 5);
    }
}

TEST(WireFormat, HeadReadsTheHeaderAndLeavesTheBody) {
    // The length 4 is passed separately because the body starts with zero bytes, at which a string
    // function would stop.
    std::unique_ptr<ByteBuffer> f(
        frame::build(reinterpret_cast<const unsigned char*>("\0\0\0\x07"), 4, 77, 1019));
    auto in = reader(bytesOf(*f));
    Head h(in.get());
    // 11 header bytes and 4 body bytes.
    EXPECT_EQ(h.msgLen, 15);
    EXPECT_EQ(h.msgSeq, 77);
    EXPECT_EQ(h.msgNumber, 1019);
    EXPECT_EQ(h.msgZip, 0);
    // Reading 7 here shows that Head consumed exactly its 11 bytes and left the position at the
    // body.
    EXPECT_EQ(in->readInt(), 7);
}

TEST(WireFormat, BodyTooBigForTheLengthFieldIsRefusedNotWrapped) {
    // The largest body that fits. The two-byte length can hold 65535 and includes the 11 header
    // bytes, which leaves 65524 for the body.
    Bytes fits(frame::kMaxBodySize, 0);
    std::unique_ptr<ByteBuffer> ok(frame::build(fits.data(), fits.size(), 1, 2001));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(frame::lengthOf(ok->getBuffer()), 65535);
    // One byte more would need a length of 65536, which wraps to 0 in two bytes. build returns
    // null instead, so callers have to check its result.
    Bytes tooBig(frame::kMaxBodySize + 1, 0);
    EXPECT_EQ(frame::build(tooBig.data(), tooBig.size(), 1, 2001), nullptr);
}

TEST(WireFormat, FactoryDecodeGivesNullBodyForUnknownOrCutFrames) {
    struct Row {
        int32_t number;
        Bytes body;
        bool expectBody;
    };
    // The class for 1019 needs 36 bytes, nine ints of four, so 35 leave its last int incomplete.
    // 1062 has no fields, so an empty body is a complete one and must not be mistaken for a failed
    // read.
    const std::vector<Row> rows = {
        {1019, Bytes(36, 0), true},   // nine ints
        {1019, Bytes(35, 0), false},  // one byte short
        {1030, {1, 2, 3}, false},     // outside the catalogue
        {1062, {}, true},             // empty body
    };
    for (const Row& r : rows) {
        std::unique_ptr<ByteBuffer> f(frame::build(r.body.data(), r.body.size(), 3, r.number));
        auto in = reader(bytesOf(*f));
        // decode sets both pointers through references, and the caller owns what it gets. The head
        // is delivered even when there is no body, so the message number is still known for a
        // frame that could not be read.
        Head* head = nullptr;
        IMsgBody* body = nullptr;
        MessageFactory::decode(in.get(), head, body);
        // An ASSERT, because the next line dereferences the head.
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->msgNumber, r.number);
        EXPECT_EQ(body != nullptr, r.expectBody) << r.number << " with " << r.body.size();
        delete head;
        delete body;
    }
}
