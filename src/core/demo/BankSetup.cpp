/*
 * Fills the demo bank's set-up tables as BulkTable rows taken from DemoContext. Each function asks
 * ctx.table for a table and its columns, writes one field per column in that order, and closes
 * each row with endRow. MakeOffices fills ctx.offices and ctx.officeCodes, and WriteBankSettings
 * later reads ctx.offices for its per-office parameters, so MakeOffices has to run first.
 * MakeHolidays reads ctx.openingDay and ctx.lastDay and fills ctx.holidays. WriteChart derives
 * ids, parents and levels from DemoChart.
 */
#include "core/demo/BankSetup.h"

#include "core/base/Cipher.h"
#include "core/demo/BulkTable.h"
#include "core/demo/ChartOfAccounts.h"
#include "core/demo/DemoContext.h"

#include <QDate>

namespace mirel::demo {

// Twelve sectors, each a core sector code, the code it maps to and a name. WriteBankSettings
// writes one lbi_2013_kre_sektor_ekonomi row per entry, in this order.
const SectorDecl kSectors[12] = {
    {"1000", "011100", "Pertanian padi dan palawija"},
    {"1100", "011300", "Perkebunan"},
    {"1200", "031100", "Perikanan"},
    {"2000", "101000", "Industri makanan dan minuman"},
    {"3000", "410000", "Konstruksi"},
    {"4000", "471100", "Perdagangan eceran"},
    {"4100", "461000", "Perdagangan besar"},
    {"5000", "561000", "Penyediaan makan minum"},
    {"6000", "493000", "Angkutan darat"},
    {"7000", "960000", "Jasa perorangan"},
    {"8000", "004110", "Kepemilikan rumah tinggal"},
    {"9000", "009000", "Rumah tangga lainnya"},
};

namespace {

struct CityDecl {
    const char* name;
    const char* regency;
};
// The bank works in the first three regencies.
constexpr CityDecl kCities[] = {
    {"Bogor", "0102"}, {"Sukabumi", "0103"}, {"Cianjur", "0104"}, {"Depok", "0191"},
};

// Zero-pads an office number to three digits: 1 gives "001" and 12 gives "012". rightJustified
// only pads, so 1000 stays "1000".
QByteArray officeCode(int n) { return QByteArray::number(n).rightJustified(3, '0'); }

} // namespace

void MakeOffices(DemoContext& ctx) {
    // At least one branch is made even when the option is zero or negative, so office 001, the
    // head office, always exists.
    const int branches = std::max(1, ctx.options.offices);
    for (int b = 0; b < branches; ++b) {
        // Cities cycle through the first three entries: five branches, b = 0..4, get Bogor,
        // Sukabumi, Cianjur, Bogor, Sukabumi.
        const CityDecl& city = kCities[b % 3];
        Office o;
        o.code = officeCode(b + 1);
        o.branch = o.code;
        // Only office 001 is the head office; the others are named after their city.
        o.name = b == 0 ? QByteArray("KANTOR PUSAT") : "KANTOR CABANG " + QByteArray(city.name).toUpper();
        o.city = city.name;
        o.regency = city.regency;
        ctx.offices.push_back(o);
    }
    // Adds one cash office per branch as a copy of that branch, so branch, city and regency carry
    // over. Codes start at 101, so two branches give cash offices 101 and 102 under branches 001
    // and 002.
    for (int b = 0; b < branches; ++b) {
        Office o = ctx.offices[size_t(b)];
        o.code = QByteArray::number(101 + b);
        o.name = "KANTOR KAS " + QByteArray::number(b + 1);
        o.cashOffice = true;
        ctx.offices.push_back(o);
    }
    // The seventeen columns are filled by the field calls below in this same order; a new column
    // needs a field at the matching place.
    BulkTable& t = ctx.table("app_kode_kantor",
                             {"kode_kantor", "kode_cabang", "sandi_cabang", "nama_kantor", "nama_database",
                              "nama_area_kerja", "alamat_kantor", "kota_kantor", "nama_pimpinan", "jabatan_pimpinan",
                              "sandi_bank", "sandi_kota_kab", "tlp", "fax", "latitude", "longitude", "tgl_mulai"});
    // Counts every office, cash offices included, to vary the address number, phone and
    // coordinates: n = 3 gives "No. 13", a phone ending in 1003 and latitude "-6.593".
    int n = 0;
    for (const Office& o : ctx.offices) {
        // officeCodes keeps the order of ctx.offices: branches first, then their cash offices.
        ctx.officeCodes.push_back(o.code);
        // An empty string writes an empty field, not NULL; only null() and date(0) write \N.
        t.text(o.code).text(o.branch).text(o.branch).text(o.name).text("")
            .text(o.city).text("Jl. Raya " + o.city + " No. " + QByteArray::number(10 + n)).text(o.city)
            .text(o.cashOffice ? "Kepala Kantor Kas" : "Pimpinan " + o.city).text(o.cashOffice ? "KEPALA KAS" : "PIMPINAN")
            .text("600998").text(o.regency).text("0251-83" + QByteArray::number(1000 + n)).text("")
            .text("-6.59" + QByteArray::number(n)).text("106.79" + QByteArray::number(n));
        // Cash offices opened during 2015; the head office and branches "always".
        t.date(o.cashOffice ? QDate(2015, 7, 1).toJulianDay() : 0);
        t.endRow();
        ++n;
    }
}

void MakeHolidays(DemoContext& ctx) {
    struct Fixed {
        int month, day;
        const char* name;
    };
    static const Fixed fixed[] = {{1, 1, "Tahun Baru Masehi"}, {5, 1, "Hari Buruh"}, {6, 1, "Hari Lahir Pancasila"},
                                  {8, 17, "Hari Kemerdekaan RI"}, {12, 25, "Hari Raya Natal"}};
    struct Moving {
        int year, month, day;
        const char* name;
    };
    static const Moving moving[] = {
        {2023, 1, 23, "Tahun Baru Imlek"}, {2023, 3, 22, "Hari Raya Nyepi"}, {2023, 4, 7, "Wafat Isa Almasih"},
        {2023, 4, 22, "Idul Fitri"},       {2023, 4, 23, "Idul Fitri"},      {2023, 5, 18, "Kenaikan Isa Almasih"},
        {2023, 6, 4, "Hari Raya Waisak"},  {2023, 6, 29, "Idul Adha"},       {2023, 7, 19, "Tahun Baru Islam"},
        {2023, 9, 28, "Maulid Nabi"},      {2024, 2, 8, "Isra Mi'raj"},      {2024, 2, 10, "Tahun Baru Imlek"},
        {2024, 3, 11, "Hari Raya Nyepi"},  {2024, 3, 29, "Wafat Isa Almasih"}, {2024, 4, 10, "Idul Fitri"},
        {2024, 4, 11, "Idul Fitri"},       {2024, 5, 9, "Kenaikan Isa Almasih"}, {2024, 5, 23, "Hari Raya Waisak"},
        {2024, 6, 17, "Idul Adha"},        {2024, 7, 7, "Tahun Baru Islam"}, {2024, 9, 16, "Maulid Nabi"},
        {2025, 1, 27, "Isra Mi'raj"},      {2025, 1, 29, "Tahun Baru Imlek"}, {2025, 3, 29, "Hari Raya Nyepi"},
        {2025, 3, 31, "Idul Fitri"},       {2025, 4, 1, "Idul Fitri"},       {2025, 4, 18, "Wafat Isa Almasih"},
        {2025, 5, 12, "Hari Raya Waisak"}, {2025, 5, 29, "Kenaikan Isa Almasih"}, {2025, 6, 6, "Idul Adha"},
    };
    // Keyed by Julian day, so rows come out in date order and a day gets one row. A moving holiday
    // inserted later on the same day as a fixed one replaces its name.
    QMap<qint64, QByteArray> days;
    // Covers the year before the opening day's year through the year after the last day's year.
    const int fromYear = QDate::fromJulianDay(ctx.openingDay).year() - 1;
    const int toYear = QDate::fromJulianDay(ctx.lastDay).year() + 1;
    for (int y = fromYear; y <= toYear; ++y)
        for (const Fixed& f : fixed)
            days.insert(QDate(y, f.month, f.day).toJulianDay(), f.name);
    // Only moving dates inside that range are used; a year the table lacks gets the fixed holidays
    // alone.
    for (const Moving& m : moving)
        if (m.year >= fromYear && m.year <= toYear)
            days.insert(QDate(m.year, m.month, m.day).toJulianDay(), m.name);
    BulkTable& t = ctx.table("hari_libur", {"tgl", "keterangan"});
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        ctx.holidays.insert(it.key());
        t.date(it.key()).text(it.value());
        t.endRow();
    }
}

void WriteChart(DemoContext& ctx) {
    BulkTable& t = ctx.table("perkiraan", {"id_perk", "kode_perk", "nama_perk", "type_perk", "d_or_k", "g_or_d",
                                           "level_perk", "id_induk", "kode_induk"});
    const auto& chart = DemoChart();
    for (int i = 0; i < int(chart.size()); ++i) {
        const AccountDecl& a = chart[size_t(i)];
        // Ids are chart positions plus one, so a parent's id is its index + 1 and a top account
        // gets 0. AccountIndex throws for a parent code that is not in the chart.
        const int parent = *a.parent ? AccountIndex(a.parent) + 1 : 0;
        // Columns in order: id, code, name, type, the side from StoredSide, G or D, depth, and the
        // parent's code.
        t.num(i + 1).text(a.code).text(a.name).text(a.type).text(StoredSide(a))
            .text(a.detail ? "D" : "G").num(AccountLevel(i)).num(parent).text(a.parent);
        t.endRow();
    }
    // The product accounts are posted by the core's modules only.
    BulkTable& limit = ctx.table("app_kode_perk_limit", {"modul", "kode_perk"});
    // Each listed product account gets one row with module "MOD".
    for (const char* code : {acct::LoanWorkingCapital, acct::LoanInvestment, acct::LoanConsumer, acct::SavingsGeneral,
                             acct::SavingsStudent, acct::Deposit1, acct::Deposit3, acct::Deposit6, acct::Deposit12,
                             acct::BankSavings, acct::BankDeposits}) {
        limit.text("MOD").text(code);
        limit.endRow();
    }
}

void WriteBankSettings(DemoContext& ctx) {
    BulkTable& setup = ctx.table("setup", {"id", "nama", "alamat", "kota", "telp", "fax"});
    setup.num(1).text("PT BPR DEMO SEJAHTERA").text("Jl. Raya Pajajaran No. 10").text("Bogor").text("0251-8310000")
        .text("0251-8310001");
    setup.endRow();

    const auto ddmmyyyy = [](qint64 day) {
        return QDate::fromJulianDay(day).toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    };
    BulkTable& p = ctx.table("parameter", {"id", "value"});
    const auto param = [&](const QByteArray& id, const QByteArray& value) {
        p.text(id).text(value);
        p.endRow();
    };
    // The head office and each branch get two closing dates, with the office code appended to the
    // id, e.g. SYS_TANGGAL_TUTUP_TRANSAKSI001. Cash offices get none.
    for (const Office& o : ctx.offices) {
        if (o.cashOffice)
            continue;
        param("SYS_TANGGAL_TUTUP_TRANSAKSI" + o.code, ddmmyyyy(ctx.lastDay));
        param("SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN" + o.code, ddmmyyyy(ctx.period));
    }
    param("MIREL_KODE_LJK", "600998");
    param("MIREL_KODE_SEKTOR_LJK", "010201");
    param("APP_ALAMAT_LEMBAGA", "Jl. Raya Pajajaran No. 10, Bogor");
    param("SYS_TRANSAKSI_SABTU", "YA");
    param("SYS_TRANSAKSI_MINGGU", "TIDAK");
    param("SYS_AKTIF_EOM_OTOMATIS", "TIDAK");
    param("SYS_AKTIF_TUTUP_TRANSAKSI", "TIDAK");
    param("AKTIF_HITUNG_PPAP", "YA");
    param("AKTIF_HITUNG_PPAP_NEW", "YA"); // the placements' allowance per account of the core
    param("AKTIF_HITUNG_CKPN", "TIDAK");
    param("MIREL_JUMLAH_REC_PERFILE", "1000");

    BulkTable& users = ctx.table("user", {"user", "password", "user_id", "nama", "level", "kd_cabang", "flg_block",
                                          "tgl_expired", "initial", "jabatan", "group_menu"});
    BulkTable& passwords = ctx.table("user_password", {"user", "password", "tgl_expired"});
    int id = 0;
    for (const DemoUser& u : kDemoUsers) {
        // The same hash goes to both user and user_password.
        const QByteArray hash = HashMD5(QString::fromLatin1(u.password)).toLatin1();
        // Level 1 users get the head-office and administrator values in the last three columns;
        // every other user gets the reporting-staff values.
        const bool admin = u.level == 1;
        // user_id is a three-digit running number, 001 for the first user. Every user goes to
        // office 001, unblocked, with an expiry far ahead.
        users.text(u.user).text(hash).text(QByteArray::number(++id).rightJustified(3, '0')).text(u.name).num(u.level)
            .text("001").text("N").date(QDate(2099, 12, 31).toJulianDay()).text(admin ? "HO" : "PLP")
            .text(admin ? "ADMINISTRATOR" : "STAF PELAPORAN").text(admin ? "ADMIN" : "STAF");
        users.endRow();
        passwords.text(u.user).text(hash).date(QDate(2099, 12, 31).toJulianDay());
        passwords.endRow();
    }

    BulkTable& sectors = ctx.table("lbi_2013_kre_sektor_ekonomi", {"sandi", "sandi_mirel", "keterangan"});
    for (const SectorDecl& s : kSectors) {
        sectors.text(s.code).text(s.reportCode).text(s.name);
        sectors.endRow();
    }

    // Money-laundering report lines: cash in and out of savings, large cash
    // deposits, deposit placements, loan disbursements and repayments.
    struct Line {
        const char* pos;
        const char* module;
        const char* code;
        qint64 minimum;
        const char* name;
    };
    // Minimums are in cents like every money field: money() writes 10000000000 as 100000000.00,
    // and a 0 minimum as 0.00. Two lines can share a position, as 06 does for codes 710 and 711.
    static const Line lines[] = {
        {"01", "TAB", "01", 0, "Setoran tunai tabungan"},
        {"02", "TAB", "02", 0, "Penarikan tunai tabungan"},
        {"03", "TAB", "01", 10000000000, "Setoran tunai tabungan >= 100 juta"},
        {"04", "DEP", "01", 0, "Penempatan deposito"},
        {"05", "KRE", "385", 0, "Pencairan kredit"},
        {"06", "KRE", "710", 0, "Angsuran kredit"},
        {"06", "KRE", "711", 0, "Pelunasan kredit"},
    };
    BulkTable& tppu = ctx.table("tppu_pos_transaksi", {"sandi_pos", "modul", "kode_trans", "nominal_minimal", "keterangan"});
    for (const Line& l : lines) {
        tppu.text(l.pos).text(l.module).text(l.code).money(l.minimum).text(l.name);
        tppu.endRow();
    }
}

} // namespace mirel::demo
