// The login's user check: hashed passwords, older plain-text rows replaced by
// their hash on the first match, the fallback word only while no user exists.

#include <QtTest>

#include "core/database_file.h"
#include "core/login.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "testsupport.h"

using db::Query;

// Runs the password functions and checkLogin against a database file that init() creates anew
// before each test run, so no run sees another's users. A test writes PERSONEL rows over the same
// connection and transaction it then passes to checkLogin, and judges the outcome by the
// LoginResult or by the PAROLA column read back. The last argument of checkLogin is the fallback
// word, which stops counting as soon as PERSONEL holds a row.
class TestLogin : public QObject {
  Q_OBJECT
  testsupport::TempFolder tmp;
  // Must stay declared before t: t is built from its address, and members are destroyed in reverse
  // order, so t goes first.
  db::Connection c;
  db::Transaction t{&c};

 private slots:
  void init() {
    // QtTest calls init() before each data row too, so the static counter gives every run its own
    // file name.
    static int n = 0;
    // The connection is a member and outlives one test, so the previous file is closed before the
    // next is opened.
    if (c.isOpen()) c.close();
    QString f = tmp.path(QString("l%1.fdb").arg(++n));
    createCatalogueFile(testsupport::localParams(f));
    c.open(testsupport::localParams(f));
  }

  void hashes() {
    const QString h = hashPassword("gizli şifre");
    QVERIFY(isPasswordHash(h));
    QCOMPARE(h.size(), 60);
    QVERIFY(h.startsWith("$2b$"));
    QVERIFY(verifyPassword("gizli şifre", h));
    QVERIFY(!verifyPassword("gizli sifre", h));
    QVERIFY(!verifyPassword("x", "x"));  // a plain text is never a hash
    // Equal words give different hashes, so stored hashes cannot be matched by comparing text;
    // verifyPassword has to do it.
    QVERIFY(hashPassword("a") != hashPassword("a"));  // salted
  }

  void fallbackWordOnlyWhileNoUserExists() {
    QVERIFY(userTableIsEmpty(c, t));
    LoginResult r = checkLogin(c, t, "ZQV", "ZQV", "ZQV");
    QVERIFY(r.accepted);
    QCOMPARE(r.userFullName, QStringLiteral("Admin"));
    QCOMPARE(r.loginUserName, QString());
    QVERIFY(!checkLogin(c, t, "ZQV", "zqv", "ZQV").accepted);
    Query::exec(c, t, "INSERT INTO PERSONEL (SIRA, KULLANICI, PAROLA) VALUES (1, 'ayse', ?)", {hashPassword("1234")});
    QVERIFY(!checkLogin(c, t, "ZQV", "ZQV", "ZQV").accepted);
  }

  void usersByNameAndPassword_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("fullName");
    QTest::newRow("right") << "ayse" << "1234" << true << "Ayşe Yılmaz";
    QTest::newRow("wrong password") << "ayse" << "12345" << false << "Admin";
    QTest::newRow("unknown user") << "mehmet" << "1234" << false << "Admin";
    QTest::newRow("no names") << "kasa" << "k" << true << "Admin";
    // Joined into the statement unquoted by parameters, this text would make the condition true
    // for each row.
    QTest::newRow("typed SQL stays text") << "x' OR '1'='1" << "x' OR '1'='1" << false << "Admin";
  }
  void usersByNameAndPassword() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    QFETCH(QString, fullName);
    Query::exec(c, t, "INSERT INTO PERSONEL (SIRA, KULLANICI, PAROLA, AD, SOYAD) VALUES (1, 'ayse', ?, 'Ayşe', 'Yılmaz')",
                {hashPassword("1234")});
    Query::exec(c, t, "INSERT INTO PERSONEL (SIRA, KULLANICI, PAROLA) VALUES (2, 'kasa', ?)", {hashPassword("k")});
    LoginResult r = checkLogin(c, t, user, password, "ZQV");
    QCOMPARE(r.accepted, accepted);
    QCOMPARE(r.userFullName, fullName);
    QCOMPARE(r.loginUserName, accepted ? user : QString());
  }

  void plainTextPasswordIsReplacedByItsHash() {
    Query::exec(c, t, "INSERT INTO PERSONEL (SIRA, KULLANICI, PAROLA) VALUES (1, 'eski', 'parola')");
    QVERIFY(!checkLogin(c, t, "eski", "yanlis", "ZQV").accepted);
    // A failed attempt must leave the old row as it was; the replacement happens on a match.
    QCOMPARE(Query::scalar(c, t, "SELECT PAROLA FROM PERSONEL").toString(), QStringLiteral("parola"));
    QVERIFY(checkLogin(c, t, "eski", "parola", "ZQV").accepted);
    const QString stored = Query::scalar(c, t, "SELECT PAROLA FROM PERSONEL").toString();
    QVERIFY(isPasswordHash(stored));
    QVERIFY(checkLogin(c, t, "eski", "parola", "ZQV").accepted);  // and the hash is checked from now on
    QVERIFY(!checkLogin(c, t, "eski", stored, "ZQV").accepted);   // the hash itself is no password
  }
};

QTEST_GUILESS_MAIN(TestLogin)
#include "test_login.moc"
