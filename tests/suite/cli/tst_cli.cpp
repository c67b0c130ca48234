// quva-suite run as a process, as an administrator runs it: exit codes,
// help on every command, imports that are all or nothing, settlement and
// the company record, on a database of the test's own.

#include "automation/Registry.h"
#include "suite/storage/Banco.h"
#include "suite/storage/Cadastros.h"
#include "support/Processo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quva;

using teste::Execucao;

class tst_cli : public QObject {
    Q_OBJECT

    // Runs on the test's database and registry unless banco or registro names others.
    Execucao executar(const QStringList& args, const QString& banco = {}, const QString& registro = {}) {
        return teste::executarPrograma(
            QStringLiteral(QUVA_SUITE), args,
            {{QStringLiteral("QUVA_DATABASE"), banco.isEmpty() ? m_banco : banco},
             {QStringLiteral("QUVA_REGISTRY"),
              registro.isEmpty() ? m_dir.filePath(QStringLiteral("registro.ini")) : registro}});
    }

    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        const QString caminho = m_dir.filePath(nome);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(caminho));
        f.write(conteudo);
        return caminho;
    }

    QVariant valor(const QString& sql, const QVariantList& args = {}) {
        return suite::Banco::abrir(m_banco)->valor(sql, args);
    }
    // A stored client as "nickname|name|situation|city|state|VIP|ABC".
    QString cliente(std::int64_t codigo) {
        const auto c = suite::lerCliente(*suite::Banco::abrir(m_banco), codigo);
        if (!c) return QStringLiteral("none");
        return QStringList{
            c->apelidoOuNomeFantasia, c->nomeOuRazaoSocial,  QString::number(c->situacao), c->cidade, c->uf,
            c->vip ? "VIP" : "",      c->categoriaDaCurvaABC}
            .join(u'|');
    }
    qlonglong contar(const QString& tabela) { return valor("SELECT COUNT(*) FROM " + tabela).toLongLong(); }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_banco = m_dir.filePath(QStringLiteral("cli.db"));
        QVERIFY(executar({"init"}).terminou(0, "Versão do esquema"));
        QVERIFY(QFile::exists(m_banco));
    }

    void usage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("nothing") << QStringList{} << 2 << "Uso: quva-suite COMANDO";
        QTest::newRow("unknown") << QStringList{"frobnicate"} << 2 << "comando desconhecido 'frobnicate'";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "import-receivables";
        for (const char* c :
             {"init", "register", "demo", "import-clients", "import-receivables", "company", "settle"})
            QTest::addRow("%s --help", c) << QStringList{QString::fromLatin1(c), "--help"} << 0
                                          << QStringLiteral("Uso: quva-suite %1").arg(QString::fromLatin1(c));
        QTest::newRow("unknown option")
            << QStringList{"company", "--bogus"} << 2 << "Opção desconhecida 'bogus'";
        QTest::newRow("missing file argument")
            << QStringList{"import-clients"} << 2 << "1 argumento(s) esperado(s)";
        QTest::newRow("missing file")
            << QStringList{"import-clients", "/nao/existe.csv"} << 1 << "não foi possível ler";
        QTest::newRow("demo bad count") << QStringList{"demo", "--receivables", "muitas"} << 2
                                        << "--receivables deve ser um número inteiro";
        QTest::newRow("demo without clients")
            << QStringList{"demo", "--receivables", "5", "--clients", "0"} << 2 << "precisam de clientes";
        QTest::newRow("company, none yet") << QStringList{"company"} << 0 << "Nenhuma empresa cadastrada";
        QTest::newRow("company without its name")
            << QStringList{"company", "--city", "Maringá"} << 1 << "--trade-name";
        QTest::newRow("register from a folder without the libraries")
            << QStringList{"register", "--dir", m_dir.path()} << 1 << "libQUVA_N_SO.so: não encontrada";
        QTest::newRow("settle nothing") << QStringList{"settle"} << 2 << "dê o número da conta";
        QTest::newRow("settle bad date")
            << QStringList{"settle", "1", "--date", "2024-01-31"} << 2 << "--date recebe DD/MM/AAAA";
        QTest::newRow("settle bad discount")
            << QStringList{"settle", "1", "--discount", "1.5"} << 2 << "--discount recebe um valor";
    }
    void usage() {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, texto);
        QVERIFY(executar(args).terminou(codigo, texto));
    }

    // A Latin-1 file with a header, a quoted field holding a semicolon and
    // CR LF line ends, as a spreadsheet saves it; then a file without a
    // header, whose update changes only the columns its line fills, so a
    // blocked client stays blocked.
    void importClients() {
        const QByteArray latin1 =
            QStringLiteral("Código;Apelido ou nome fantasia;Nome ou razão social;Situação;"
                           "CPF/CNPJ;Logradouro;Número;Complemento;Bairro;Cidade;UF;CEP;"
                           "Telefone;E-mail;VIP;Categoria ABC\r\n"
                           "10;Joãozinho;João Conceição;Ativo;;Rua das Acácias;12;;Centro;"
                           "São Paulo;sp;01000-000;;joao@exemplo.com.br;Sim;a\r\n"
                           ";\"Padaria; Pão Quente\";Pão Quente Ltda;Bloqueado\r\n")
                .toLatin1();
        QVERIFY(executar({"import-clients", arquivo("c.csv", latin1)}).terminou(0, "Importados 2 clientes"));
        QCOMPARE(cliente(10), QStringLiteral("Joãozinho|João Conceição|1|São Paulo|SP|VIP|A"));
        QCOMPARE(cliente(11), QStringLiteral("Padaria; Pão Quente|Pão Quente Ltda|3||||"));

        QVERIFY(
            executar({"import-clients", arquivo("p.csv", "40;Renome;Renome Com\xC3\xA9rcio Ltda;Bloqueado;;"
                                                         "Rua X;1;;;Londrina;PR;;;a@b.com;Sim;B\n")})
                .terminou(0, "1 novos"));
        QVERIFY(executar({"import-clients", arquivo("p2.csv", "40;Nome novo\n")})
                    .terminou(0, "0 novos, 1 alterados"));
        QCOMPARE(cliente(40), QStringLiteral("Nome novo|Renome Comércio Ltda|3|Londrina|PR|VIP|B"));
    }

    void importReceivablesAndSettle() {
        const QByteArray bom = "\xEF\xBB\xBF";
        const QByteArray boas =
            bom + QStringLiteral("Código do cliente;Histórico;Vencimento;Valor;Parcela;Parcelas;"
                                 "Data da baixa;Valor da baixa\n"
                                 "10;Venda de pães;31/12/2024;1.234,56;1;2\n"
                                 "10;Venda de pães;31/01/2025;1.234,56;2;2\n"
                                 "10;Troco;05/03/2024;10,00;;;06/03/2024;9,50\n")
                      .toUtf8();
        QVERIFY(executar({"import-receivables", arquivo("r.csv", boas)})
                    .terminou(0, "Importadas 3 contas a receber (2 vendas, 1 baixadas)"));
        // The two installments are one sale, the settled line another; nothing is left NULL.
        QCOMPARE(valor("SELECT SUM(valor_do_documento) || ' ' || SUM(valor_da_baixa) || ' ' || "
                       "COUNT(DISTINCT numero_da_venda) || ' ' || MAX(valor_da_venda) FROM "
                       "contas_a_receber")
                     .toString(),
                 QStringLiteral("24791200 95000 2 24691200"));
        QCOMPARE(contar("contas_a_receber WHERE data_da_venda IS NULL OR busca = '' OR "
                        "usuario_da_inclusao = ''"),
                 qlonglong(0));

        // Interest beyond the currency refused; settling with discount and
        // interest, then refusing a second time.
        const qlonglong numero = valor("SELECT MIN(numero_do_lancamento) FROM contas_a_receber WHERE "
                                       "codigo_do_cliente = 10")
                                     .toLongLong();
        QVERIFY(executar({"settle", "--client", "10"}).terminou(0, "Total em aberto: 2.469,12"));
        QVERIFY(executar({"settle", QString::number(numero), "--interest", "922.337.203.685.477"})
                    .terminou(1, "O valor da baixa ultrapassa o maior valor aceito"));
        QVERIFY(executar({"settle", QString::number(numero), "--date", "02/01/2025", "--discount", "34,56",
                          "--interest", "1,00"})
                    .terminou(0, "baixada em 02/01/2025."));
        QCOMPARE(valor("SELECT data_da_baixa || ' ' || valor_da_baixa || ' ' || desconto_abatimento "
                       "|| ' ' || juros_mora_multa FROM contas_a_receber WHERE numero_do_lancamento = ?",
                       {numero})
                     .toString(),
                 QStringLiteral("2025-01-02 12010000 345600 10000"));
        QVERIFY(executar({"settle", QString::number(numero)}).terminou(1, "já está baixada"));

        // Windows-1252 quotes, dash and euro; a plan whose lines are
        // interleaved with another's is still one sale.
        QVERIFY(executar({"import-receivables", arquivo("w.csv", "10;\x93"
                                                                 "A\x94 \x96 1\x80;01/01/2030;1,00;1;2\n"
                                                                 "10;B;01/01/2030;1,00;1;2\n"
                                                                 "10;\x93"
                                                                 "A\x94 \x96 1\x80;01/02/2030;1,00;2;2\n"
                                                                 "10;B;01/02/2030;1,00;2;2\n")})
                    .terminou(0, "(2 vendas"));
        const QString vendas = QStringLiteral("SELECT COUNT(DISTINCT numero_da_venda) FROM contas_a_receber");
        QCOMPARE(valor(vendas).toInt(), 4);
        QCOMPARE(valor(vendas + " WHERE historico = ?", {QStringLiteral("“A” – 1€")}).toInt(), 1);
    }

    // A file with bad lines is refused whole: every bad line is reported with
    // its number and reason, files as they come from elsewhere too, and
    // nothing is written.
    void refusedFiles_data() {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QStringList>("erros");
        const QString contas = QStringLiteral("import-receivables");
        QTest::newRow("clients, every bad line")
            << "import-clients"
            << QStringLiteral("20;Zé;José Ávila;Inativo\n"
                              "x;Sem código;Fulano\n"
                              "21;Sem nome;\n"
                              "\n"
                              "22;Beltrano;Beltrano Souza;Morto;;;;;;;SPX;;;sem-arroba;Talvez;D\n"
                              "20;De novo;José de Novo\n")
                   .toUtf8()
            << QStringList{
                   "2: código de cliente inválido 'x'",      "3: o nome ou razão social está vazio",
                   "5: situação inválida 'Morto'",           "5: UF inválida 'SPX'",
                   "5: e-mail inválido 'sem-arroba'",        "5: VIP inválido 'Talvez'",
                   "5: categoria ABC inválida 'D'",          "6: o código de cliente 20 repete a linha 1",
                   "Nada foi importado: 4 linha(s) com erro"};
        QTest::newRow("client: a new code needs its name")
            << "import-clients" << QByteArray("41;Sem nome\n")
            << QStringList{"1: o nome ou razão social está vazio"};
        QTest::newRow("receivables, every bad line")
            << contas
            << QStringLiteral("10;Boa;10/10/2024;5,00\n"
                              "10;;32/01/2024;0,00\n"
                              "99;Cliente que não há;01/01/2024;1,50\n"
                              "10;Formato;2024-01-01;1,5.0;3;2\n"
                              "10;Baixa sem data;01/01/2024;1,00;;;;1,00\n")
                   .toUtf8()
            << QStringList{"2: o histórico está vazio",
                           "2: vencimento inválido '32/01/2024'",
                           "2: o valor deve ser maior que zero",
                           "3: Cliente de código 99 não cadastrado.",
                           "4: vencimento inválido '2024-01-01'",
                           "4: valor inválido '1,5.0'",
                           "4: parcela 3 de 2",
                           "5: valor da baixa sem data da baixa",
                           "Nada foi importado: 4 linha(s) com erro"};
        QTest::newRow("NUL") << contas << QByteArray("10;Ven\0da;01/01/2030;5,00\n", 26)
                             << QStringList{"1: a coluna 2 tem um caractere de controle (código 0)"};
        QTest::newRow("over-precise") << contas << QByteArray("10;Venda;01/01/2030;10,00001\n")
                                      << QStringList{"1: valor inválido '10,00001'"};
        QTest::newRow("missing installment")
            << contas << QByteArray("10;Plano;01/01/2030;5,00;1;3\n10;Plano;01/02/2030;5,00;2;3\n")
            << QStringList{"1: Falta a parcela 3 de 3. (venda das linhas 1, 2)"};
        QTest::newRow("out of range")
            << contas << QByteArray("10;Venda;01/01/2030;1.000.000.000.000.000,00\n")
            << QStringList{"1: O valor '1.000.000.000.000.000,00' ultrapassa o maior valor aceito"};
        QTest::newRow("blocked client")
            << contas << QByteArray("40;Venda;01/01/2030;5,00\n") << QStringList{"1: Cliente bloqueado."};
        QTest::newRow("sum overflow") << contas
                                      << QByteArray("10;Grande;01/01/2030;500.000.000.000.000,00;1;2\n"
                                                    "10;Grande;01/02/2030;500.000.000.000.000,00;2;2\n")
                                      << QStringList{"1: O valor da venda ultrapassa o maior valor aceito"};
        QTest::newRow("header word in a field")
            << contas << QByteArray("10;Vencimento do aluguel;01/01/2030;0\n")
            << QStringList{"1: o valor deve ser maior que zero"};
    }
    void refusedFiles() {
        QFETCH(QString, comando);
        QFETCH(QByteArray, conteudo);
        QFETCH(QStringList, erros);
        const QString tabela =
            comando == u"import-clients" ? QStringLiteral("clientes") : QStringLiteral("contas_a_receber");
        const qlonglong antes = contar(tabela);
        const Execucao e = executar({comando, arquivo("ruim.csv", conteudo)});
        QCOMPARE(e.codigo, 1);
        for (const QString& erro : erros)
            QVERIFY2(e.erro.contains(erro.startsWith(u'N') ? erro : QStringLiteral("ruim.csv:") + erro),
                     qPrintable(erro + u'\n' + e.erro));
        QCOMPARE(contar(tabela), antes);
    }

    // Registered, then changed in place.
    void company() {
        QVERIFY(
            executar({"company", "--trade-name", "Açougue São Jorge", "--city", "Maringá", "--state", "pr"})
                .terminou(0, "Empresa cadastrada."));
        QVERIFY(executar({"company", "--phone", "(44) 3222-1000"}).terminou(0, "Empresa alterada."));
        const auto empresas = suite::lerEmpresas(*suite::Banco::abrir(m_banco));
        QCOMPARE(empresas.size(), std::size_t(1));
        QCOMPARE(empresas[0].nomeFantasia + u'|' + empresas[0].cidade + u'|' + empresas[0].uf + u'|' +
                     empresas[0].telefone,
                 QStringLiteral("Açougue São Jorge|Maringá|PR|(44) 3222-1000"));
    }

    // Registered and unregistered; a registry that cannot be written fails the registration.
    void registerLibraries() {
        QVERIFY(executar({"register"}).terminou(0, "registrada: "));
        qputenv("QUVA_REGISTRY", QFile::encodeName(m_dir.filePath(QStringLiteral("registro.ini"))));
        for (const char* progId : {"QUVA_N_ClientAnim.clsClientes", "QUVA_N_Empresa.clsEmpresa",
                                   "QUVA_N_SO.clsObterVersaoDoSO", "QUVA_A_MsgErro.clsMensagem",
                                   "QUVA_A_MsgAcesso.clsMensagem", "QUVA_A_EfeitosDeTela.clsFundoEscuro"})
            QVERIFY2(automation::Registry::find(QString::fromLatin1(progId)), progId);
        QVERIFY(executar({"register", "--unregister"}).terminou(0, "removida do registro: "));
        QVERIFY(!automation::Registry::find(QStringLiteral("QUVA_N_SO.clsObterVersaoDoSO")));

        arquivo("um-arquivo", "x");
        QVERIFY(executar({"register"}, {}, m_dir.filePath("um-arquivo/registro.ini"))
                    .terminou(1, "o registro falhou com o código 0x80040201"));
    }

    // Whatever fails, the password of the address is never printed.
    void passwordNeverShown() {
        for (const char* endereco : {"postgresql://quva:segredo123@127.0.0.1:1/quva",
                                     "host=127.0.0.1 port=1 dbname=quva password='segredo123'"}) {
            const Execucao e = executar({"init"}, endereco);
            QCOMPARE(e.codigo, 1);
            QVERIFY2(!(e.saida + e.erro).contains("segredo123"), qPrintable(e.erro));
            QVERIFY2(e.erro.contains("****"), qPrintable(e.erro));
        }
    }

private:
    QTemporaryDir m_dir;
    QString m_banco;
};

QTEST_GUILESS_MAIN(tst_cli)
#include "tst_cli.moc"
