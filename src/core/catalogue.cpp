// The catalogue of the master file and the site files: every table with its
// row key, its columns and its indexes, in the order a new file is built.

#include "core/catalogue.h"

#include <QHash>
#include <QSet>

namespace catalogue {

namespace {

// The width counts characters and goes into the type text unchanged, so Vc("KOOPID", 12) becomes
// VARCHAR(12) CHARACTER SET WIN1254. Nothing here checks it, so each caller has to give a positive
// number. WIN1254 stores one byte per character, which makes the width the byte count of the
// longest value as well.
Column Vc(const char* name, int width) { return Column{name, ColType::Varchar, width}; }
// Only name and type are given. The remaining members keep their defaults, as the width is read
// for Varchar columns alone.
Column Int(const char* name) { return Column{name, ColType::Integer}; }
// A double holds whole numbers exactly up to 2^53, so a key such as KART's SIRA can be stored in
// this type and still be compared for equality.
Column Dbl(const char* name) { return Column{name, ColType::Double}; }
// A DATE holds the day without a time. A table that needs both declares two columns, as ZIYARETCI
// does with TARIH and SAAT, and its index lists them in that order so that rows sort by day and
// then by time.
Column Dt(const char* name) { return Column{name, ColType::Date}; }
Column Tm(const char* name) { return Column{name, ColType::Time}; }
// The text blob gets the WIN1254 character set like a Varchar column but never a collation,
// because hasCollation() accepts Varchar only.
Column Txt(const char* name) { return Column{name, ColType::TextBlob}; }
// Sub type 0 carries no character set, so the server hands the bytes back as they were stored,
// without converting them to the connection's character set.
Column Bin(const char* name) { return Column{name, ColType::BinaryBlob}; }

// Works on its own copy of the column and returns it, so it can wrap any of the helpers above
// inside a table's list, as in NotNull(Vc("GRUP_ADI", 25)). The flag is read by tableDdl() alone:
// columnTypeSql() leaves NOT NULL out of its result.
Column NotNull(Column column) {
  column.notNull = true;
  return column;
}

// Leaves a Varchar column with the default collation of its character set instead of PXW_TURK,
// which changes how the server sorts and compares its values. HESAPKOD's KOD is declared this way,
// while the KOD of TANIMLAR, with the same width, keeps the Turkish collation. On other column
// types the flag has no effect, since hasCollation() tests the type as well.
Column NoCollation(Column column) {
  column.noCollation = true;
  return column;
}

// Each entry gives the table name, the row key or nullptr, the columns, the indexes and last the
// two constraint lists. The row key is information for callers: tableDdl() never reads it, so
// naming one creates neither a constraint nor an index. The order of the tables matters, because
// indexNames() lets the first table that uses an index name keep it. If CARI stood before KART,
// CARI would own the plain CR_ADI and KART's index would become KART_CR_ADI. A new table is
// therefore least disruptive at the end.
std::vector<Table> buildTables() {
  // Amounts, rates and the whole-number FLOAT keys of older files are all
  // DOUBLE PRECISION. The staging tables and the report work tables end with
  // OTURUM: the installation's id and the mark of the screen that wrote the row.
  return {
      // KOOPERATIF: sites (DONEM, found only in older files, is not created)
      {
          "KOOPERATIF",
          "BLGLKODU",
          {
              NotNull(Dbl("BLGLKODU")),
              Vc("UNVANI", 80),
              Vc("ADI_SOYADI", 40),
              Vc("TCKIMLIK", 30),
              Vc("VERGI_DR", 20),
              Vc("VERGI_NO", 20),
              Vc("VERGIDAIRE", 60),
              Vc("VERGINO", 60),
              Vc("ODA", 50),
              Vc("TEL", 40),
              Vc("TEL2", 15),
              Vc("CEP", 40),
              Vc("ADRESI", 150),
              Bin("RESIM"),
              Bin("LOGO"),
              Vc("FAIZTIPI", 30),
              Dbl("FAIZORANI"),
              Int("OPSIYONGUN"),
              Int("SAYAC"),
              Vc("DOGYER", 60),
              Dbl("INDIRIM"),
              Vc("EMAIL", 30),
              Vc("FAX", 15),
              Vc("REGISTER", 100),
              Vc("TEL1", 15),
              Vc("TEL3", 30),
              Vc("BANKAAD", 120),
              Vc("SUBE", 90),
              Vc("HESAPNO", 80),
              Vc("IBANNO", 80),
              Dt("DOGTAR"),
              Int("AKTIF"),
              Vc("GONADRES1", 140),
              Vc("KULLANICI", 100),
              Vc("PAROLA", 100),
          },
          {
              {"KOOPERATIF_SIRA", {"BLGLKODU"}},
          },
          {},
          {},
      },
      // KART: flats
      {
          "KART",
          "SIRA",
          {
              NotNull(Dbl("SIRA")),
              Vc("KOOPID", 12),
              Int("CARIKODU"),
              Vc("UYENO", 15),
              Vc("GRUBU", 25),
              Vc("OZEL_KODU3", 15),
              Vc("KAYDEDEN", 20),
              Vc("ISLEM", 20),
              Vc("OZEL_KODU2", 15),
              Vc("OZEL_KODU1", 15),
              Vc("UNVANI", 80),
              Vc("ADI", 25),
              Vc("SOYADI", 25),
              Vc("TCKIMLIKNO", 11),
              Vc("EVADRESI", 150),
              Vc("EVTEL", 30),
              Vc("EVCEP", 30),
              Vc("ISCEP", 30),
              Vc("EVIL", 30),
              Vc("EVILCE", 30),
              Vc("ISIL", 30),
              Vc("E_MAIL", 100),
              Vc("ARACPLAKASI", 40),
              Vc("ARACPLAKASI2", 40),
              Bin("RESIM"),
              Vc("OZELNOT", 2000),
              Vc("BANKA", 25),
              Vc("HESAPNO", 25),
              Vc("ISEMAIL", 40),
              Vc("ILETISIMADRESI", 34),
              Vc("EABONE", 80),
              Vc("SUABONE", 80),
              Dbl("YAPIALANI"),
              Dbl("M2"),
              Vc("NOT2", 120),
              Vc("NOT1", 120),
              Txt("DEMIRBASLAR"),
              Vc("BELGE5", 10),
              Vc("BELGE6", 10),
              Vc("BELGE7", 10),
              Vc("BELGE1", 10),
              Vc("BELGE2", 10),
              Vc("BELGE3", 10),
              Vc("BELGE4", 10),
              Vc("KIRACIADSOYAD", 80),
              Vc("KIRACITCKIMLIK", 20),
              Vc("KIRACIEVTEL", 40),
              Vc("KIRACICEPTEL", 40),
              Vc("KIRACIISTEL", 40),
              Vc("KIRACIEMAIL", 40),
              Vc("KIRACIMESLEK", 30),
              Vc("KIRACIPLAKA1", 30),
              Vc("KIRACIPLAKA2", 30),
              Vc("KIRACICINSI", 40),
              Vc("KULLANIMSEKLI", 40),
              Vc("DURUMU", 40),
              Dt("KIRABASTAR"),
              Dt("KIRABITTAR"),
              Dt("SOZLESMETAR"),
              Vc("SOZLESMESURESI", 40),
              Vc("KIRAARTIS", 80),
              Vc("ARTISORAN", 40),
              Vc("KIRAODEMESEKLI", 40),
              Dbl("TEMINATBEDELI"),
              Dbl("AYLIKBEDEL"),
              Dbl("YILLIKBEDEL"),
              Dbl("CIROBILGI"),
              Vc("BIRIMI1", 20),
              Vc("BIRIMI2", 20),
              Vc("BIRIMI3", 20),
              Vc("BIRIMI4", 20),
              Vc("KEFILAD", 40),
              Vc("KEFILTEL", 40),
              Vc("REKLAMKATKI", 40),
              Vc("DAMGAVERGISI", 40),
              Vc("WEBKULLANICI", 80),
              Vc("WEBPAROLA", 80),
              Vc("ANAADI", 25),
              Vc("BABAADI", 25),
              Vc("DOGUMYERI", 25),
              Dt("DOGUMTARIHI"),
              Vc("MEDENIHALI", 10),
              Vc("KIMLIKSERI", 3),
              Vc("KIMLIKNO", 15),
              Vc("NUFUSIL", 25),
              Vc("NUFUSILCE", 25),
              Vc("MAHALLEKOY", 25),
              Vc("CILTNO", 10),
              Vc("AILESIRANO", 10),
              Vc("SIRANO", 10),
              Vc("VERILDIGIYER", 25),
              Vc("VERILISNEDENI", 15),
              Dt("VERILISTARIHI"),
              Vc("KABULSAYI", 20),
              Dt("IPTALTARIHI"),
              Vc("ISADRES", 100),
              Vc("ISTEL", 30),
              Vc("ISILCE", 30),
              Vc("EVUNVAN", 30),
              Vc("ILI", 20),
              Vc("ILCESI", 20),
              Vc("ADA", 15),
              Vc("PARSEL", 15),
              Vc("DAIRE", 3),
              Vc("KAT", 3),
              Vc("ADRESI", 150),
              Vc("CEPTEL", 15),
              Vc("TEL1", 15),
              Vc("TEL2", 15),
              Vc("EV_TEL", 15),
              Vc("FAX", 15),
              Vc("WEB", 100),
              Vc("EVEMAIL", 40),
              Vc("EVPOSTAKOD", 15),
              Vc("ISUNVAN", 30),
              Vc("ISPOSTAKOD", 30),
              Vc("VERGI_DAIRESI", 30),
              Vc("VERGI_NO", 20),
              Vc("KAYITNO", 10),
              Dt("KAYIT_TARIHI"),
              Vc("DUZENLEYEN", 20),
              Vc("BANKAAD", 40),
              Vc("KONUTTIP", 30),
              Vc("KONUTBUY", 30),
              Vc("YAPITIPI", 20),
              Vc("INSAATDUZEY", 30),
              Dbl("HISSEORANI1"),
              Dbl("HISSEORANI2"),
              Dbl("HISSEORANI3"),
              Dt("KABULTARIHI"),
              Dt("DEVIRTARIHI"),
              Vc("DEVIRSAYI", 20),
              Vc("IPTALSAYI", 20),
              Vc("UYELIKIPTAL", 1),
              Vc("KOOPUYE", 1),
              Vc("VADEKULLAN", 1),
              Dbl("BLKOOPKODU"),
              Int("CARIKART"),
              // The register's status boxes ("True"/"False"); BELGE5 to
              // BELGE7 are the documents checklist's answers.
              Vc("DAVAEDILDI", 10),
              Vc("ICRAYAVERILDI", 10),
              Vc("IHTAREDILDI", 10),
          },
          {
              {"CR_CARIKODU", {"CARIKODU", "GRUBU"}},
              {"CR_ADI", {"ADI"}},
              {"CR_GRUBU", {"GRUBU"}},
              {"CR_ILI", {"ILI"}},
              {"CR_OZEL_KODU1", {"OZEL_KODU1"}},
              {"CR_SOYADI", {"SOYADI"}},
              {"CR_UNVANI", {"UNVANI"}},
              // Rows of other tables find their flat by its key.
              {"KART_SIRA", {"SIRA"}},
          },
          {},
          {},
      },
      // AILE: family members
      {
          "AILE",
          "SIRA",
          {
              Int("SIRA"),
              Vc("ORTAKNO", 30),
              Vc("ADI", 50),
              Vc("SOYADI", 40),
              Vc("TCKIMLIK", 30),
              Vc("AILEDURUM", 20),
              Vc("ANAAD", 30),
              Vc("MEDHAL", 40),
              Dt("DOGTAR"),
              Vc("DOGYER", 50),
              Vc("CEPTEL", 40),
              Vc("ISTEL", 40),
              Vc("EMAIL", 40),
              Vc("PLAKA", 30),
              Vc("ACIKLAMA", 140),
              Txt("RESIM"),
              Vc("EVADRES", 100),
              Vc("ISADRES", 100),
              Vc("EVTEL", 40),
              Vc("KATI", 12),
              Vc("DAIRE", 20),
              Vc("KISISAY", 20),
              Vc("KIMLIKNO", 30),
              Vc("SERINO", 30),
              Vc("BABAAD", 30),
              Vc("VERYER", 40),
              Vc("VERNEDEN", 50),
              Dt("VERTAR"),
              Vc("IL", 40),
              Vc("ILCE", 40),
              Vc("MAHALLLE", 60),
              Vc("CILTNO", 40),
              Vc("SIRANO", 40),
              Vc("AILESIRANO", 40),
              Vc("KAYITNO", 20),
          },
          {},
          {},
          {},
      },
      // KIRACI: owner record of a flat
      {
          "KIRACI",
          "SIRA",
          {
              Int("SIRA"),
              Vc("ORTAKNO", 30),
              Vc("ADI", 50),
              Vc("SOYADI", 40),
              Vc("TCKIMLIK", 30),
              Vc("BABAAD", 30),
              Vc("ANAAD", 30),
              Vc("DOGYER", 50),
              Dt("DOGTAR"),
              Vc("MEDHAL", 40),
              Vc("AILEDURUM", 20),
              Vc("KISISAY", 20),
              Vc("EVADRES", 100),
              Vc("ISADRES", 100),
              Vc("EVTEL", 40),
              Vc("ISTEL", 40),
              Vc("CEPTEL", 40),
              Vc("PLAKA", 30),
              Vc("KATI", 12),
              Vc("DAIRE", 20),
              Vc("SERINO", 30),
              Vc("KIMLIKNO", 30),
              Vc("VERYER", 40),
              Vc("VERNEDEN", 50),
              Dt("VERTAR"),
              Vc("IL", 40),
              Vc("ILCE", 40),
              Vc("MAHALLLE", 60),
              Vc("CILTNO", 40),
              Vc("AILESIRANO", 40),
              Vc("SIRANO", 40),
              Vc("KAYITNO", 20),
          },
          {
              {"IORTAKNO", {"ORTAKNO"}},
              {"IAD", {"ADI"}},
              {"ISOYAD", {"SOYADI"}},
              {"IANAAD", {"ANAAD"}},
              {"IBABAAD", {"BABAAD"}},
              {"ITCKIMLIK", {"TCKIMLIK"}},
              {"ISIRA", {"SIRA"}},
          },
          {},
          {},
      },
      // PERSONEL: users
      {
          "PERSONEL",
          "SIRA",
          {
              Int("SIRA"),
              Vc("KULLANICI", 60),
              Vc("PAROLA", 60),
              Vc("AD", 60),
              Vc("SOYAD", 60),
              Vc("TCKIMLIK", 20),
              Vc("BABAAD", 80),
              Vc("ADRES1", 100),
              Vc("ADRES2", 80),
              Vc("TEL1", 20),
              Vc("FAX", 20),
              Vc("TEL2", 20),
              Vc("CEPTEL", 20),
              Vc("EMAIL", 60),
              Vc("BANKAAD", 80),
              Vc("HESAPNO", 60),
              Vc("OGDURUMU", 30),
              Vc("UYRUGU", 20),
              Vc("ISTIHDAM", 30),
              Vc("SICILNO", 80),
              Vc("ACIKLAMA", 100),
              Bin("RESIM"),
          },
          {},
          {},
          {},
      },
      // KISIDETAY: user detail rows
      {
          "KISIDETAY",
          "SIRA",
          {
              Int("SIRA"),
              Int("SIRAID"),
              Dt("ISLEMTAR"),
              Dt("TAKSITTAR"),
              Dbl("TUTAR"),
              Vc("BIRIMI", 10),
              Vc("ODEDI", 10),
              Dt("ODTAR"),
              Dbl("ODTUTAR"),
              Vc("BIRIM2", 10),
              Vc("ACIKLAMA", 80),
              Vc("OZELKOD", 60),
          },
          {
              {"IND_TAKTAR", {"TAKSITTAR"}},
          },
          {},
          {},
      },
      // GRUPTANIM: blocks
      {
          "GRUPTANIM",
          "SIRA",
          {
              Int("SIRA"),
              Vc("GRUPAD", 80),
              Vc("ACIKLAMA", 90),
          },
          {
              {"GRUPTANIM_ACIKLAMA", {"ACIKLAMA"}},
              {"GRUPTANIM_GRUPAD", {"GRUPAD"}},
          },
          {},
          {},
      },
      // KURAGRUPTANIM: flat groups
      {
          "KURAGRUPTANIM",
          "SIRA",
          {
              Int("SIRA"),
              Vc("KURAAD", 80),
              Vc("ACIKLAMA", 90),
          },
          {},
          {},
          {},
      },
      // ZIYARETCI: visitor log
      {
          "ZIYARETCI",
          "SIRA",
          {
              Int("SIRA"),
              Dt("TARIH"),
              Tm("SAAT"),
              Vc("DAIRENO", 30),
              Vc("AD", 50),
              Vc("SOYAD", 50),
              Vc("ZIYARETEDEN", 120),
              Vc("ACIKLAMA", 200),
              Vc("ISLEM", 40),
              Int("DNO"),
          },
          {
              {"ZIYARETCI_TARIH", {"TARIH", "SAAT"}},
          },
          {},
          {},
      },
      // DEMIRBAS: fixtures
      {
          "DEMIRBAS",
          "SIRAKODU",
          {
              Int("SIRAKODU"),
              Vc("ADI", 50),
              Vc("CINSI", 50),
              Vc("SERINO", 30),
              Int("ADEDI"),
              Dbl("TUTARI"),
              Vc("BELGENO", 40),
              Dt("ALISTARIHI"),
              Vc("ZIMMETLI", 50),
              Vc("ISCARIKODU", 80),
              Vc("ISUNVANI", 120),
              Vc("ISLEMAD", 80),
              Vc("ACIKLAMA", 50),
              Vc("ALINMASEKLI", 50),
              Vc("BAGISLAYAN", 60),
              Dt("CIKISTARIHI"),
              Vc("KULLANILDIGIYER", 50),
              Int("ISNO"),
          },
          {},
          {},
          {},
      },
      // TANIMLAR: laws and regulations library
      {
          "TANIMLAR",
          "SIRANO",
          {
              Int("SIRANO"),
              Vc("TANIMNO", 60),
              Vc("TANIM", 100),
              Vc("KOD", 20),
              Txt("ACIKLAMA"),
          },
          {},
          {},
          {},
      },
      // ISLEM: record books
      {
          "ISLEM",
          "SIRAKOD",
          {
              Int("SIRAKOD"),
              Vc("ISLEMAD", 60),
              Vc("ISLEMTIPI", 40),
              Dt("TARIH"),
              Vc("ACIKLAMA", 100),
              Vc("TUR1", 80),
              Vc("TUR2", 80),
              Vc("IZINGEREKCE", 80),
              Vc("KARGOAD", 80),
              Vc("KURUMAD", 100),
              Vc("ADRES", 100),
              Txt("KONU"),
              Vc("ADI", 50),
              Vc("SOYADI", 80),
              Vc("UNVANI", 80),
              Vc("TEL", 30),
              Vc("FAX", 40),
              Vc("MAIL", 40),
              Vc("IL", 50),
              Vc("VERGIDAIRESI", 80),
              Vc("VERGINO", 40),
              Vc("UYEKOD", 30),
              Vc("KURUMKOD", 30),
              Vc("ILGILIKISIKOD", 30),
              Vc("ILGILIKISIAD", 100),
              Vc("GORUSULENKISI", 50),
              Vc("CINSI", 60),
              Vc("EVRAKTURU", 50),
              Vc("GIZLILIK", 50),
              Vc("ICINDEKILER", 100),
              Vc("FISNO", 40),
              Vc("IRSALIYENO", 40),
              Vc("KARGONO", 30),
              Vc("SEYAHATFIRMASI", 80),
              Vc("IZINADRES", 100),
              Vc("IZINTEL", 30),
              Vc("AVANSTIPI", 40),
              Vc("AVANSODEMETIPI", 50),
              Vc("BANKAAD", 80),
              Int("BANKANO"),
              Dbl("UCRET"),
              Dt("GIDISTARIHI"),
              Dt("DONUSTARIHI"),
          },
          {
              {"ISLEM_SIRAKOD", {"SIRAKOD"}},
              {"ISLEM_TARIH", {"TARIH"}},
          },
          {},
          {},
      },
      // SABLON: stored templates
      {
          "SABLON",
          "SIRA",
          {
              Int("SIRA"),
              Vc("SABLON_ADI", 40),
              Bin("SABLON"),
          },
          {
              {"ISABLON_ADI", {"SABLON_ADI"}},
          },
          {},
          {},
      },
      // KURA: grouping rows of the trial balance
      {
          "KURA",
          "SIRA",
          {
              Int("SIRA"),
              Vc("ORTAKNO", 20),
              Vc("KURAGRUP", 50),
              Vc("KODU", 30),
              Dt("TARIH"),
              Vc("ACIKLAMA", 100),
          },
          {},
          {},
          {},
      },
      // BORC: charges and general expenses
      {
          "BORC",
          "SIRA",
          {
              Int("SIRA"),
              Int("KARTID"),
              Vc("KOOPID", 12),
              Dt("ISLEMTAR"),
              Dt("VADETAR"),
              Dbl("TUTAR"),
              Vc("ODEMETURU", 20),
              Vc("ODEMEAD", 70),
              Vc("ISLEMTUR", 40),
              Vc("ODEMETIPI", 80),
              Vc("TUR", 20),
              Dbl("ORAN"),
              Vc("PARABIRIMI", 20),
              Dbl("KUR"),
              Dbl("FIYATI"),
              Vc("OZELKOD", 100),
              Vc("ACIKLAMA", 100),
              Vc("KULLANICI", 40),
              Vc("EVRAKNO", 30),
              Vc("HIZMETTUR", 40),
              Vc("GRUP", 80),
              Vc("CARINO", 20),
              Vc("ODEME", 30),
              Vc("ISLEMTIPI", 30),
              Vc("BANKNO", 20),
              Vc("BANKAAD", 80),
              Int("ISKONTO"),
              Int("KDV"),
              Dbl("GENELTOPLAM"),
              Int("ODEDI"),
          },
          {
              {"BORC_EVRAKNO", {"EVRAKNO"}},
              {"BORC_TARIH", {"VADETAR"}},
              {"BORC_ISLEMTAR", {"ISLEMTAR"}},
              // A flat's rows are read after every save: by flat, not by scan.
              {"BORC_KARTID", {"KARTID"}},
              // Every bulk run and every new debt reads the largest key.
              {"BORC_SIRA_DESC", {"SIRA"}, true},
          },
          {},
          {},
      },
      // ODEME: payments and general income
      {
          "ODEME",
          "SIRA",
          {
              Int("SIRA"),
              Int("KARTID"),
              Vc("KOOPID", 12),
              Dt("ODEMETARIHI"),
              Dt("ISLEMTAR"),
              Dt("VADETAR"),
              Dbl("TUTAR"),
              Vc("ODEMETURU", 20),
              Vc("ODEMEAD", 70),
              Vc("ISLEMTUR", 40),
              Vc("DEKONTNO", 20),
              Int("MAKBUZNO"),
              Vc("TUR", 20),
              Dbl("ORAN"),
              Vc("PARABIRIMI", 20),
              Dbl("KUR"),
              Dbl("FIYATI"),
              Dbl("GENELTOPLAM"),
              Vc("OZELKOD", 100),
              Vc("ACIKLAMA", 100),
              Vc("KULLANICI", 40),
              Vc("GRUP", 120),
              Vc("BANKNO", 20),
              Vc("BANKAAD", 80),
              Vc("BANKHESAP", 90),
              Int("ODEDI"),
              Vc("EVRAKNO", 80),
              Vc("HIZMETTUR", 80),
              Vc("ODEME", 80),
              Vc("ISLEMTIPI", 80),
              Vc("ODEMETIPI", 80),
              Int("CARINO"),
              Int("ISKONTO"),
              Int("KDV"),
              Vc("GRUPKOD", 80),
              Dbl("OTUTARI"),
          },
          {
              {"ODEME_VADETAR", {"ODEMETARIHI"}},
              {"ODEME_KARTID", {"KARTID"}},
              // The next key and the next receipt number are MAX() over the whole table.
              {"ODEME_SIRA_DESC", {"SIRA"}, true},
              {"ODEME_MAKBUZNO_DESC", {"MAKBUZNO"}, true},
          },
          {},
          {},
      },
      // TAHAKKUK: accrual ledger
      {
          "TAHAKKUK",
          "SIRAKOD",
          {
              Int("SIRAKOD"),
              Int("KARTID"),
              Dt("TAHAKKUKTARIH"),
              Dt("ISLEMTARIHI"),
              Vc("ISLEMTUR", 60),
              Vc("AY", 30),
              Int("MAY"),
              Dbl("TUTAR"),
              Dbl("BORC"),
              Dbl("ODENEN"),
              Dbl("FAIZ"),
              Dbl("KALAN"),
              Vc("ODEMETURU", 40),
              Vc("ODEMEAD", 80),
              Vc("ODEMETIPI", 80),
              Vc("RENGI", 30),
              Vc("PARABIRIMI", 60),
              Vc("MAKBUZNO", 60),
              Vc("ISLEMADI", 50),
              Vc("KULLANICI", 40),
              Vc("ACIKLAMA", 120),
              Dbl("GENELTUTAR"),
          },
          {
              {"TAHAKKUK_TARIH", {"ISLEMTARIHI", "ISLEMTUR"}},
              {"TAHAKKUK_KARTID", {"KARTID"}},
              {"TAHAKKUK_SIRAKOD", {"SIRAKOD"}, true},
          },
          {},
          {},
      },
      // DURUM: balance per flat
      {
          "DURUM",
          "SIRA",
          {
              Int("SIRA"),
              Int("KARTID"),
              Dt("TAHAKKUK TARIHI"),
              Dbl("BORC"),
              Dbl("ALACAK"),
              Dbl("FAIZ"),
              Dbl("TOPLAM"),
              Vc("BIRIM", 20),
          },
          {},
          {},
          {},
      },
      // TURTANIM: payment kinds
      {
          "TURTANIM",
          "SIRA",
          {
              Int("SIRA"),
              Vc("TURAD", 80),
              Vc("ACIKLAMA", 90),
              Vc("TIPI", 30),
              Vc("HESAPKODU", 40),
              Vc("HESAPADI", 140),
              Vc("USTHESAPKODU", 40),
              Vc("RENGI", 30),
          },
          {
              {"TURTANIM_TURAD", {"TURAD"}},
          },
          {},
          {},
      },
      // SAYAC: meter readings
      {
          "SAYAC",
          "SIRAKOD",
          {
              Int("SIRAKOD"),
              Int("KARTID"),
              Vc("KOOPID", 30),
              Dt("TARIH"),
              Vc("ACIKLAMA", 200),
              Vc("SUTURU", 40),
              Dt("ILKTARIH"),
              Dt("SONTARIH"),
              Dbl("ILKSAYAC"),
              Dbl("SONSAYAC"),
              Dbl("FARKSAYAC"),
              Dbl("FIYAT"),
              Dbl("TUTAR"),
              Vc("SUTURU2", 40),
              Dt("SILKTARIH"),
              Dt("SSONTARIH"),
              Dbl("SILKSAYAC"),
              Dbl("SSONSAYAC"),
              Dbl("FARKSAYAC2"),
              Dbl("FIYAT2"),
              Dbl("TUTAR2"),
          },
          {},
          {},
          {},
      },
      // SAYACTUTARTANIM: meter tariff bands
      {
          "SAYACTUTARTANIM",
          "SIRA",
          {
              Int("SIRA"),
              Dbl("BAS"),
              Dbl("BIT"),
              Dbl("TUTAR"),
          },
          {},
          {},
          {},
      },
      // TEMPBORC: staging of bulk charging
      {
          "TEMPBORC",
          "SIRA",
          {
              Int("SIRA"),
              Dt("ISLEMTAR"),
              Dt("VADETAR"),
              Vc("ODEMETURU", 30),
              Dbl("TUTAR"),
              Vc("PARABIRIMI", 20),
              Vc("ACIKLAMA", 100),
              Vc("OZELKOD", 100),
              Vc("BLOK", 40),
              Vc("APAYI", 40),
              Vc("MPAYI", 40),
              Vc("TUR", 20),
              Int("KARTID"),
              Vc("ISLEMTUR", 40),
              Vc("EVRAKNO", 80),
              Vc("BANKNO", 10),
              Int("ODEDI"),
              Vc("OTURUM", 40),
          },
          {},
          {},
          {},
      },
      // TEMPALACAK: staging of quick payments and bulk receivables
      {
          "TEMPALACAK",
          "SIRA",
          {
              Int("SIRA"),
              Int("KARTID"),
              Vc("ORTAKNO", 20),
              Vc("EVRAKNO", 80),
              Dt("ISLEMTAR"),
              Dt("VADETAR"),
              Vc("ODEMETURU", 20),
              Dbl("TUTAR"),
              Vc("PARABIRIMI", 20),
              Vc("OZELKOD", 100),
              Vc("BANKNO", 10),
              Vc("DEKONTNO", 20),
              Vc("MAKBUZNO", 40),
              Vc("ACIKLAMA", 100),
              Vc("ISLEMTUR", 40),
              Vc("TUR", 20),
              Int("ODEDI"),
              Vc("OTURUM", 40),
          },
          {},
          {},
          {},
      },
      // TEMPSAYAC: staging of quick meter entry
      {
          "TEMPSAYAC",
          "SIRAKOD",
          {
              Int("SIRAKOD"),
              Int("KARTID"),
              Int("CARKODU"),
              Vc("CARIKODU", 80),
              Vc("ADSOYAD", 80),
              Vc("BLOK", 80),
              Vc("KOOPID", 30),
              Dt("TARIH"),
              Vc("ACIKLAMA", 200),
              Vc("SUTURU", 40),
              Dt("ILKTARIH"),
              Dt("SONTARIH"),
              Dbl("ILKSAYAC"),
              Dbl("SONSAYAC"),
              Dbl("FARKSAYAC"),
              Dbl("FIYAT"),
              Dbl("TUTAR"),
              Vc("SUTURU2", 40),
              Dt("SILKTARIH"),
              Dt("SSONTARIH"),
              Dbl("SILKSAYAC"),
              Dbl("SSONSAYAC"),
              Dbl("FARKSAYAC2"),
              Dbl("FIYAT2"),
              Dbl("TUTAR2"),
              Vc("OTURUM", 40),
          },
          {
              {"TEMPSAYAC_ID", {"SIRAKOD"}},
          },
          {},
          {},
      },
      // BANKA: bank accounts
      {
          "BANKA",
          "SIRA",
          {
              Int("SIRA"),
              Vc("BANKANO", 20),
              Vc("BANKAAD", 80),
              Vc("SUBE", 50),
              Vc("HESAPNO", 30),
              Vc("ALACAKHESAP", 20),
              Vc("BORCHESAP", 20),
              Vc("MUDURAD", 60),
              Vc("TELNO", 20),
              Vc("FAX", 20),
              Vc("NOT", 120),
              Vc("PARABIRIMI", 20),
          },
          {
              {"IADI", {"BANKAAD"}},
              {"IHESAPNO", {"HESAPNO"}},
              {"IBANKANO", {"BANKANO"}},
          },
          {},
          {},
      },
      // BANKAHAREKET: bank movements
      {
          "BANKAHAREKET",
          "SIRA",
          {
              Int("SIRA"),
              Vc("BANKANO", 20),
              Vc("ISLEMTIPI", 50),
              Dt("ODETAR"),
              Dbl("BORCTUTAR"),
              Dbl("ALACAKTUTAR"),
              Vc("PARABIRIMI", 20),
              Vc("DEKONT", 30),
              Vc("ACIKLAMA", 100),
              Vc("ADSOYAD", 70),
              Int("KARTID"),
              Vc("ISLEMAD", 80),
              Vc("SUBE", 80),
              Vc("HESAPNO", 80),
              Int("BAG"),  // key of the payment or entry the movement was written for
          },
          {
              {"BANKAHAREKET_SIRA_DESC", {"SIRA"}, true},
          },
          {},
          {},
      },
      // CEKSENET: cheques and promissory notes
      {
          "CEKSENET",
          "SIRA",
          {
              Int("SIRA"),
              Int("KARTID"),
              Int("BAG"),
              Vc("ISLEMAD", 80),
              Vc("ISLEMTIPI", 80),
              Vc("ADSOYAD", 80),
              Vc("ODEMEAD", 80),
              Dt("TARIHI"),
              Vc("CEKSENETNO", 30),
              Dbl("TUTAR"),
              Vc("BIRIMI", 20),
              Vc("YERI", 120),
              Vc("BANKANO", 80),  // the longest bank name offered fits
              Vc("SUBE", 80),
              Vc("HESAPNO", 80),
              Dt("DUZENLENMETARIHI"),
              Vc("KEFILADSOYAD", 80),
              Vc("KEFILTCKIMLIK", 40),
              Vc("VERGIDAIRESI", 80),
              Vc("VERGINO", 40),
              Vc("TEL", 20),
              Vc("OZELKOD1", 80),
              Vc("OZELKOD2", 80),
              Vc("OZELKOD3", 80),
              Vc("OZELKOD4", 80),
              Vc("OZELKOD5", 80),
          },
          {
              {"CEKSENET_SIRA_DESC", {"SIRA"}, true},
          },
          {},
          {},
      },
      // CARI: firms
      {
          "CARI",
          "BLRSKODU",
          {
              NotNull(Dbl("BLRSKODU")),
              Vc("CARIKODU", 30),
              Vc("UNVANI", 80),
              Vc("ADI", 25),
              Vc("SOYADI", 25),
              Vc("GRUBU", 25),
              Vc("ADRESI", 150),
              Vc("ILI", 20),
              Vc("ILCESI", 20),
              Vc("TEL1", 15),
              Vc("TEL2", 15),
              Vc("FAX", 15),
              Vc("CEPTEL", 15),
              Vc("EV_TEL", 15),
              Vc("E_MAIL", 100),
              Vc("WEB", 100),
              Vc("VERGI_DAIRESI", 30),
              Vc("VERGI_NO", 20),
              Vc("BANKA", 120),
              Vc("SUBE", 80),
              Vc("HESAPNO", 90),
              Vc("IBANNO", 80),
              Dt("KAYIT_TARIHI"),
              Vc("KAYDEDEN", 20),
              Vc("DUZENLEYEN", 20),
              Vc("OZEL_KODU1", 15),
              Vc("OZEL_KODU2", 15),
              Vc("OZEL_KODU3", 15),
              Vc("NOT1", 120),
              Vc("NOT2", 120),
              Vc("ACIKLAMA", 100),
              Bin("RESIM"),
          },
          {
              {"CR_ADI", {"ADI"}},
              {"CR_CARIKODU", {"CARIKODU"}},
              {"CR_GRUBU", {"GRUBU"}},
              {"CR_ILI", {"ILI"}},
              {"CR_OZEL_KODU1", {"OZEL_KODU1"}},
              {"CR_SOYADI", {"SOYADI"}},
              {"CR_UNVANI", {"UNVANI"}},
          },
          {},
          {},
      },
      // CARIGRUP: firm types
      {
          "CARIGRUP",
          "BLCGKODU",
          {
              NotNull(Dbl("BLCGKODU")),
              NotNull(Vc("GRUP_ADI", 25)),
              Vc("ACIKLAMA", 100),
          },
          {},
          {"BLCGKODU"},
          {"GRUP_ADI"},
      },
      // CARIKART: firm movements
      {
          "CARIKART",
          nullptr,
          {
              NotNull(Dbl("BILKOD")),
              Vc("CARINO", 10),
              Vc("UNVANI", 90),
              Dt("ISLEMTAR"),
              Dt("VADETAR"),
              Dbl("TUTAR"),
              Vc("TUTARTUR", 12),
              Vc("ISLEMTURU", 60),
              Vc("OZELKOD", 90),
              Vc("EVRAKNO", 40),
              Vc("ACIKLAMA", 100),
              Vc("CARGRUP", 90),
              Vc("AD", 50),
              Vc("SOYAD", 50),
          },
          {},
          {},
          {},
      },
      // CARIDURUM: firm balances
      {
          "CARIDURUM",
          "SIRA",
          {
              Int("SIRA"),
              Vc("CARIKODU", 40),
              Vc("UNVANI", 150),
              Vc("AD", 80),
              Vc("SOYADI", 80),
              Dbl("BORC"),
              Dbl("ODENEN"),
              Dbl("KALAN"),
              Vc("OTURUM", 40),
          },
          {},
          {},
          {},
      },
      // HESAPKOD: chart of accounts
      {
          "HESAPKOD",
          "SIRANO",
          {
              Int("SIRANO"),
              Vc("TANIMNO", 60),
              Vc("TANIM", 100),
              NoCollation(Vc("KOD", 20)),
              Txt("ACIKLAMA"),
          },
          {},
          {},
          {},
      },
      // HESAPTANIM: account definitions
      {
          "HESAPTANIM",
          "SIRA",
          {
              Int("SIRA"),
              Vc("HESAPKODU", 80),
              Vc("HESAPADI", 140),
              Vc("ACIKLAMA", 140),
          },
          {
              {"HESAPTANIM_KODU", {"HESAPKODU"}},
          },
          {},
          {},
      },
      // GELIRGRUPTANIM: income and expense groups
      {
          "GELIRGRUPTANIM",
          "SIRA",
          {
              Int("SIRA"),
              Vc("GRUPAD", 80),
              Vc("ACIKLAMA", 90),
          },
          {},
          {},
          {},
      },
      // GIDERGRUPTANIM: income and expense groups
      {
          "GIDERGRUPTANIM",
          "SIRA",
          {
              Int("SIRA"),
              Vc("GRUPAD", 80),
              Vc("ACIKLAMA", 90),
          },
          {},
          {},
          {},
      },
      // SMSCONNECT: SMS account
      {
          "SMSCONNECT",
          "SIRA",
          {
              Int("SIRA"),
              Vc("KULLANICI", 20),
              Vc("SIFRE", 20),
              Vc("CLIENT", 20),
              Vc("ORGIN", 40),
          },
          {},
          {},
          {},
      },
      // TEMPSMS: SMS recipient list
      {
          "TEMPSMS",
          "SIRA",
          {
              Int("SIRA"),
              Vc("UYENO", 30),
              Vc("AD", 30),
              Vc("SOYAD", 30),
              Vc("CEPTEL", 30),
              Vc("DEGER4", 30),
              Vc("SMS", 30),
              Vc("ACIKLAMA", 240),
              Vc("GRUBU", 30),
              Vc("GOREVI", 30),
              Vc("DURUMU", 30),
              Vc("DEGER1", 30),
              Vc("DEGER2", 30),
              Vc("DEGER3", 30),
              Vc("OTURUM", 40),
          },
          {},
          {},
          {},
      },
      // KEBIR: ledger work table
      {
          "KEBIR",
          "SIRA",
          {
              Int("SIRA"),
              Vc("HESAPKODU", 90),
              Vc("HESAPADI", 120),
              Dt("ISLEMTAR"),
              Dbl("BORC"),
              Dt("ISLEMTAR1"),
              Dbl("ALACAK"),
              Vc("USTHESAPKODU", 80),
              Vc("USTHESAPADI", 100),
              Vc("HESAPKODU1", 80),
              Vc("HESAPADI1", 100),
              Vc("ADSOYAD", 50),
              Vc("KARTID", 40),
              Vc("CARIKODU", 40),
          },
          {
              {"KEBIR_AD", {"ADSOYAD"}},
              {"KEBIR_UST", {"USTHESAPKODU"}},
          },
          {},
          {},
      },
      // YEVMIYE: journal work table
      {
          "YEVMIYE",
          "SIRA",
          {
              Int("SIRA"),
              Dt("ISLEMTAR"),
              Vc("HESAPKODU", 80),
              Vc("HESAPADI", 140),
              Vc("USTHESAPKODU", 80),
              Vc("USTHESAPADI", 120),
              Vc("ACIKLAMA", 120),
              Dbl("DETAY"),
              Dbl("BORC"),
              Dbl("ALACAK"),
              Int("KARTID"),
          },
          {
              {"YEVMIYE_TARIH", {"ISLEMTAR"}},
          },
          {},
          {},
      },
      // TAHAKKUKAY: monthly accrual overview
      {
          "TAHAKKUKAY",
          nullptr,
          {
              Int("KARTID"),
              Int("CARIKODU"),
              Vc("ADSOYAD", 80),
              Dbl("OCAK"),
              Dbl("SUBAT"),
              Dbl("MART"),
              Dbl("NISAN"),
              Dbl("MAYIS"),
              Dbl("HAZIRAN"),
              Dbl("TEMMUZ"),
              Dbl("AGUSTOS"),
              Dbl("EYLUL"),
              Dbl("EKIM"),
              Dbl("KASIM"),
              Dbl("ARALIK"),
              Vc("OTURUM", 40),
          },
          {
              {"TAHAKKUKAY_CARIKODU", {"CARIKODU"}},
          },
          {},
          {},
      },
      // AYLIKBAKIYE: period balances
      {
          "AYLIKBAKIYE",
          "SIRA",
          {
              Int("SIRA"),
              Int("CARIKODU"),
              Vc("ADSOYAD", 80),
              Vc("BLOK", 50),
              Vc("GRUBU", 80),
              Dbl("GDONEM"),
              Dbl("BORC"),
              Dbl("ODENEN"),
              Dbl("FAIZ"),
              Dbl("KALAN"),
              Vc("OTURUM", 40),
          },
          {
              {"AYLIKBAKIYE_CARIKODU", {"CARIKODU", "BLOK"}},
              {"AYLIKBAKIYE_BLOK", {"BLOK", "CARIKODU"}},
          },
          {},
          {},
      },
      // DAIREDURUM: flat status work table
      {
          "DAIREDURUM",
          "SIRA",
          {
              Int("SIRA"),
              Int("KARTID"),
              Int("CARIKODU"),
              Vc("ADSOYAD", 80),
              Vc("BLOK", 30),
              Vc("ODEMEAD1", 30),
              Vc("ODEMEAD2", 30),
              Vc("ODEMEAD3", 30),
              Vc("ODEMEAD4", 30),
              Dbl("TUTAR1"),
              Dbl("TUTAR2"),
              Dbl("TUTAR3"),
              Dbl("TUTAR4"),
          },
          {},
          {},
          {},
      },
      // WEBBAGLANTI: web publishing settings
      {
          "WEBBAGLANTI",
          "SIRA",
          {
              Int("SIRA"),
              Vc("AKTARILANDATA", 80),
              Vc("FTPKLASOR", 80),
              Vc("DATAKLASORU", 80),
          },
          {},
          {},
          {},
      },
  };
}

// Brings a name to the one form used for hash keys and set members. QString::toUpper() ignores the
// system locale, so "i" becomes a plain "I" on a Turkish system too, and a lookup for "kiraci"
// finds the key KIRACI.
QString upperName(const char* name) { return QString::fromLatin1(name).toUpper(); }

// Effective index names, keyed by table name and the index's position in it.
struct IndexNames {
  QHash<QString, QStringList> byTable;  // upper-case table name -> names in index order
  // Holds the names after prefixing, not the declared ones. Once CARI has been handled it contains
  // both CR_ADI, from KART, and CARI_CR_ADI.
  QSet<QString> used;                   // every effective name, upper-case
};

// Settles every index name of the catalogue once, on the first call, and returns the same object
// from then on. Index names belong to the whole database and not to a table, so two tables cannot
// both create CR_ADI. The names depend on all tables that come earlier, which is why they are
// worked out together here and not one table at a time.
const IndexNames& indexNames() {
  // A local static is built by the first caller while other threads wait for it. Building it calls
  // tables(), so buildTables() must never ask for an effective index name: that would enter the
  // initialisation of the table list again before it has finished.
  static const IndexNames names = [] {
    IndexNames result;
    // The walk follows catalogue order, and that order alone decides who keeps a contested name.
    for (const Table& table : tables()) {
      QStringList effective;
      for (const Index& index : table.indexes) {
        QString name = QString::fromLatin1(index.name);
        // The test runs on upper-case names, so two names that differ only in case count as the
        // same, although quoted identifiers would keep them apart on the server. Example: KART
        // comes first and puts CR_ADI into the set, then CARI declares CR_ADI, finds it there and
        // gets CARI_CR_ADI. All seven names declared by CARI meet one of KART's in this way and
        // take the prefix.
        if (result.used.contains(name.toUpper()))
          name = QString::fromLatin1(table.name) + QLatin1Char('_') + name;
        // The name is recorded after any prefixing, so later indexes are compared with what will
        // really exist in the database. Recording it at once also covers a name repeated within
        // one table, where the second entry takes the prefix.
        result.used.insert(name.toUpper());
        // Exactly one name is added per index, so the list's positions match those of
        // table.indexes. effectiveIndexName() relies on this; skipping an entry here would shift
        // every later name of the table by one.
        effective.append(name);
      }
      // A table without indexes is entered too, with an empty list. Table names have to be unique
      // without regard to case, because a second insert under the same key would replace the first
      // table's list.
      result.byTable.insert(upperName(table.name), effective);
    }
    return result;
  }();
  return names;
}

// Decides for both columnTypeSql() and tableDdl() whether COLLATE is written, so that the two
// cannot disagree about a column.
bool hasCollation(const Column& column) {
  return column.type == ColType::Varchar && !column.noCollation;
}

// The type without its collation: the column definition puts NOT NULL between
// the two, as the server takes the collation last.
QString baseTypeSql(const Column& column) {
  // There is no default branch, so a compiler that warns about unhandled enumerators will point
  // here when a type is added to ColType.
  switch (column.type) {
    case ColType::Integer:
      return QStringLiteral("INTEGER");
    case ColType::Double:
      return QStringLiteral("DOUBLE PRECISION");
    case ColType::Date:
      return QStringLiteral("DATE");
    case ColType::Time:
      return QStringLiteral("TIME");
    case ColType::Varchar:
      // The character set is written out for each column, so the stored encoding does not depend
      // on the default the database was created with. It must also be present for PXW_TURK to be
      // valid, since a collation belongs to one character set.
      return QStringLiteral("VARCHAR(%1) CHARACTER SET WIN1254").arg(column.width);
    case ColType::TextBlob:
      return QStringLiteral("BLOB SUB_TYPE 1 SEGMENT SIZE 1024 CHARACTER SET WIN1254");
    case ColType::BinaryBlob:
      return QStringLiteral("BLOB SUB_TYPE 0 SEGMENT SIZE 1024");
  }
  // Reached only by a value that matches none of the cases. The empty string would then leave a
  // column definition without a type.
  return QString();
}

// Builds the column list of constraints and indexes in the order given, which the server takes as
// the order of the key: {"CARIKODU", "BLOK"} becomes "CARIKODU", "BLOK" and serves searches by
// CARIKODU first. AYLIKBAKIYE also declares the reverse order for searches that start from BLOK.
// An empty list gives an empty string, so callers need at least one column.
QString quotedList(const std::vector<const char*>& columns) {
  QStringList parts;
  for (const char* column : columns) parts.append(quoted(QString::fromLatin1(column)));
  return parts.join(QStringLiteral(", "));
}

}  // namespace

// Returns the single list that the lookups, the index names and the DDL all work from. It is built
// on the first call and is constant afterwards, so references to its elements and pointers from
// findTable() stay valid until the program's static objects are destroyed. effectiveIndexName()
// depends on those fixed addresses too.
const std::vector<Table>& tables() {
  static const std::vector<Table> all = buildTables();
  return all;
}

// Searches the list from the front for the whole name, ignoring case. The result points into the
// shared list, so the caller neither owns nor frees it. An unknown or empty name gives nullptr,
// which has to be checked before use.
const Table* findTable(const QString& name) {
  for (const Table& table : tables()) {
    // QLatin1String wraps the literal without copying it, so no string is allocated per table. The
    // comparison does not follow the system locale, and "i" and "I" are equal on a Turkish system
    // as well.
    if (name.compare(QLatin1String(table.name), Qt::CaseInsensitive) == 0) return &table;
  }
  return nullptr;
}

// Works like findTable() but inside the table it is given, which may also be one from outside the
// catalogue. The returned pointer leads into that table's own column list, so it is valid only as
// long as that table lives and its columns are not changed. The name must match in full, including
// the space in DURUM's "TAHAKKUK TARIHI". With no match the result is nullptr.
const Column* findColumn(const Table& table, const QString& column) {
  for (const Column& c : table.columns) {
    if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return &c;
  }
  return nullptr;
}

// Gives the name under which an index is created, which differs from the declared one when an
// earlier index already holds that name. It first finds the index's position in its table, then
// reads the name at that position from indexNames(). For CARI the entry CR_ADI is at position 0
// and gives CARI_CR_ADI, while for KART it is at position 1 and stays CR_ADI. Code that looks for,
// drops or creates an index has to use this name and not index.name.
QString effectiveIndexName(const Table& table, const Index& index) {
  const IndexNames& names = indexNames();
  const QString declared = QString::fromLatin1(index.name);

  // Position of the index in its table: by address when it is the table's own
  // entry, else the first index of that name.
  qsizetype position = -1;
  // The address identifies the entry even when a table declares the same name twice, where a
  // search by name would always stop at the first. The check for an empty list comes first because
  // data() of an empty vector gives no element to compare with.
  if (!table.indexes.empty() && &index >= table.indexes.data() &&
      &index < table.indexes.data() + table.indexes.size()) {
    // Subtracting the two pointers gives the distance in elements, not bytes, so the third entry
    // yields 2.
    position = &index - table.indexes.data();
  } else {
    // This branch serves a caller that holds a copy of an index, whose address lies outside the
    // table's list. If the name is not declared in the table either, the position stays -1 and the
    // name is settled by the last part of the function.
    for (std::size_t i = 0; i < table.indexes.size(); ++i) {
      if (declared.compare(QLatin1String(table.indexes[i].name), Qt::CaseInsensitive) == 0) {
        position = static_cast<qsizetype>(i);
        break;
      }
    }
  }

  // The lookup goes by table name and not by address, so a copy of a catalogue table gets the same
  // names as the original. Such a copy must keep its indexes in catalogue order, since the stored
  // list is read by position alone.
  const auto found = names.byTable.constFind(upperName(table.name));
  // The bounds matter for a table that shares its name with one in the catalogue but has more
  // indexes. The extra entries have no stored name and go on to the rule below, as does an index
  // whose position is still -1.
  if (found != names.byTable.constEnd() && position >= 0 && position < found->size())
    return found->at(position);

  // A table outside the catalogue counts as coming after all of it.
  bool taken = names.used.contains(declared.toUpper());
  // Applies the duplicate rule within the table itself: only entries before this one count, so the
  // first index of a name keeps it and the next gets the prefix. With the same name declared at
  // positions 0 and 2, and unused in the catalogue, position 0 finds nothing earlier and stays
  // plain, while position 2 meets position 0 and is prefixed. Nothing is added to the shared set,
  // so asking twice gives the same answer.
  for (qsizetype i = 0; !taken && position > 0 && i < position; ++i)
    taken = declared.compare(QLatin1String(table.indexes[i].name), Qt::CaseInsensitive) == 0;
  // The prefix has the same form as in indexNames(): table name, underscore, declared name.
  return taken ? QString::fromLatin1(table.name) + QLatin1Char('_') + declared : declared;
}

// Gives the complete type of a column, collation included, but says nothing about NOT NULL. For
// CARIGRUP's GRUP_ADI the result is VARCHAR(25) CHARACTER SET WIN1254 COLLATE PXW_TURK, although
// the column is declared NotNull. A caller that needs the constraint cannot simply append it,
// because it has to stand before COLLATE; tableDdl() puts the pieces together itself for that
// reason.
QString columnTypeSql(const Column& column) {
  QString sql = baseTypeSql(column);
  if (hasCollation(column)) sql += QStringLiteral(" COLLATE PXW_TURK");
  return sql;
}

// Wraps a name as a delimited identifier. The catalogue cannot do without it: BANKA has a column
// called NOT, which is a reserved word, and DURUM has one with a space in its name. Delimited
// names are case-sensitive on the server, and this function does not change case, so the name must
// be passed exactly as it was created. Double quotes mark identifiers only in SQL dialect 3.
QString quoted(const QString& identifier) {
  QString escaped = identifier;
  // Quotes inside the name are doubled before the outer pair is added; the other way round the
  // outer pair would be doubled as well. A name such as A"B becomes "A""B".
  escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Returns the statements that build one table: CREATE TABLE first, then one CREATE INDEX per
// index, to be run in that order because an index needs its table. Each string is a single
// statement without a closing semicolon. GRUPTANIM, for example, yields three: the table and its
// two indexes. The table must have at least one column, or the parentheses would stay empty.
// Nothing is sent to the server here.
QStringList tableDdl(const Table& table) {
  const QString tableName = QString::fromLatin1(table.name);
  QStringList parts;
  for (const Column& column : table.columns) {
    // The parts are joined in the order the server's grammar asks for: name, type with character
    // set, NOT NULL, COLLATE. GRUP_ADI of CARIGRUP becomes "GRUP_ADI" VARCHAR(25) CHARACTER SET
    // WIN1254 NOT NULL COLLATE PXW_TURK.
    QString part = quoted(QString::fromLatin1(column.name)) + QLatin1Char(' ') + baseTypeSql(column);
    if (column.notNull) part += QStringLiteral(" NOT NULL");
    if (hasCollation(column)) part += QStringLiteral(" COLLATE PXW_TURK");
    parts.append(part);
  }
  // An empty list means that the table gets no primary key, and that holds for every table here
  // except CARIGRUP. Uniqueness of the row key in the others is therefore not enforced by the
  // server. A column listed as primary key must also be declared NotNull, as the server refuses
  // nullable ones.
  if (!table.primaryKey.empty()) {
    // The arg() call with both values replaces the markers in one pass. With two chained calls, a
    // percent sign and digit inside the first value could be taken for a marker by the second.
    parts.append(QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
                     .arg(quoted(QStringLiteral("PK_") + tableName), quotedList(table.primaryKey)));
  }
  if (!table.unique.empty()) {
    // The constraint name is built from the table and all its unique columns, so it tells which
    // columns it covers. A constraint on GRUP_ADI in CARIGRUP is called UNQ_CARIGRUP_GRUP_ADI. The
    // list stands for one constraint over the combination of its columns, not one for each column.
    QString name = QStringLiteral("UNQ_") + tableName;
    for (const char* column : table.unique) name += QLatin1Char('_') + QString::fromLatin1(column);
    parts.append(QStringLiteral("CONSTRAINT %1 UNIQUE (%2)").arg(quoted(name), quotedList(table.unique)));
  }

  QStringList statements;
  // The column definitions and table constraints share one comma-separated list. The constraints
  // were appended last, so they follow the columns they refer to.
  statements.append(QStringLiteral("CREATE TABLE %1 (%2)")
                        .arg(quoted(tableName), parts.join(QStringLiteral(", "))));
  for (const Index& index : table.indexes) {
    // The word DESCENDING brings its own trailing space, so an ascending index leaves no gap in
    // the text. The server reads an index in one direction only, so an ascending one does not help
    // MAX(), and the tables that look up their largest key declare a descending one. The flag
    // decides this, not the name: TAHAKKUK_SIRAKOD is descending too. The name comes from
    // effectiveIndexName(), as the declared one would fail for CARI, whose names KART has already
    // taken.
    statements.append(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(index.descending ? QStringLiteral("DESCENDING ") : QString(),
                               quoted(effectiveIndexName(table, index)), quoted(tableName),
                               quotedList(index.columns)));
  }
  return statements;
}

// Lists all statements for a new, empty database, with each table directly followed by its
// indexes. The tables do not refer to one another, since tableDdl() writes no foreign keys, so
// none has to wait for another. The statements only create: run against a database that already
// has these tables they would fail, and a column added to the catalogue does not reach an existing
// table through them.
QStringList databaseDdl() {
  QStringList statements;
  for (const Table& table : tables()) statements += tableDdl(table);
  return statements;
}

}  // namespace catalogue
