/*
 * Keeps every caption and message in Portuguese in a constexpr table with one row per TextId,
 * which the compile-time check OneRowEach ties to the enumeration's order so that a lookup is a
 * plain index. Text passes a row through Translate, and SourceText skips that step. FillText puts
 * arguments into the %1 to %9 slots of such a text. Unit symbols come from a second table indexed
 * by Quantity, with a standard and a panel spelling, and from a list searched for the other units.
 * FigureText, RegionName and DiagnosticText build on these lookups to write figures, region codes
 * and the property library's diagnostic lines.
 */
#include "texts.h"

#include <cstddef>
#include <utility>

#include "app/core/text/language.h"
#include "app/core/text/numbertext.h"
#include "steam/diagnostics.h"
#include "steam/dtvpglob.h"

namespace quorix {

namespace {

// A table with one row for each enumerator, in the enumeration's order, so
// that a lookup can index it; `last` is the enumeration's last enumerator.
template <typename Row, std::size_t N, typename Enum>
constexpr bool OneRowEach(const Row (&table)[N], Enum last)
{
    // Each row's id must equal its position, so a missing, repeated or swapped row fails here. For
    // example, rows with ids 0, 1, 3 fail at i = 2, because the id 3 is not 2.
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(table[i].id) != i)
            return false;
    // This catches a table that is short or long at its end, which the loop alone would pass. For
    // example, kWindowUnits ends with Quantity::Ratio, whose value is 7, so the table must have
    // exactly 8 rows.
    return N == static_cast<std::size_t>(last) + 1;
}

// A row of kPortuguese. The id is kept only so that the static_assert can check the row's place;
// lookups go by position and never read it.
struct Entry {
    TextId id;
    std::string_view text;
};

// In the order of TextId.
constexpr Entry kPortuguese[] = {
    {TextId::ApplicationTitle, "Quorix"},
    {TextId::TurbineTitle, "Turbina a Vapor Adiabática em Regime Permanente"},
    {TextId::Credits, "Quorix: desempenho de uma turbina a vapor adiabática em regime permanente"},
    {TextId::DeadState, "Ref: po=1.01325 bar, To=298.15 K"},
    {TextId::Calculate, "Calcular"},
    {TextId::InletState, "Estado 1 (Entrada)"},
    {TextId::IsentropicOutletState, "Estado 2s (Saída Isentrópica)"},
    {TextId::OutletState, "Estado 2 (Saída)"},
    {TextId::WaterState, "Estado da Água"},
    {TextId::TurbineBlock, "Turbina"},
    {TextId::Formulation, "Formulação"},
    {TextId::Difference, "Diferença"},

    {TextId::InletPressure, "p1"},
    {TextId::InletTemperature, "T1"},
    {TextId::InletQuality, "(Meta) Título 1"},
    {TextId::OutletPressure, "p2"},
    {TextId::OutletTemperature, "T2"},
    {TextId::OutletQuality, "(Meta) Título 2"},
    {TextId::Pressure, "Pressão"},
    {TextId::Temperature, "Temperatura"},
    {TextId::SpecificVolume, "Volume Esp."},
    {TextId::InternalEnergy, "Energia Interna"},
    {TextId::Enthalpy, "Entalpia"},
    {TextId::Entropy, "Entropia"},
    {TextId::FlowExergy, "Exergia de Fluxo"},
    {TextId::Quality, "(Meta) Título"},
    {TextId::Region, "Região"},
    {TextId::If97Region, "Região IF97"},
    {TextId::IsentropicEfficiency, "Eficiência Isentrópica"},
    {TextId::SpecificWork, "Trabalho Específico"},
    {TextId::SteamFlow, "Vapor"},
    {TextId::Power, "Potência"},
    {TextId::Irreversibility, "Irreversibilidade"},
    {TextId::SecondLawEfficiency, "Eficiência de 2ª Lei"},
    {TextId::PanelIsentropicEfficiency, " Eficiência Isentrópica"},
    {TextId::PanelFlowExergy, "Exergia  de Fluxo"},

    {TextId::CompressedLiquid, "Líquido comprimido"},
    {TextId::WetMixture, "Mistura úmida"},
    {TextId::SuperheatedVapour, "Vapor superaquecido"},
    {TextId::Supercritical, "Acima da temperatura crítica"},
    {TextId::UnknownRegion, "?"},

    {TextId::SaturationLegend, "Saturação"},
    {TextId::IsentropicLegend, "1–2s isentrópica"},
    {TextId::ExpansionLegend, "1–2 real"},
    {TextId::IntermediatePressuresLegend, "Pressões intermediárias"},
    {TextId::IsentropicSectionsLegend, "Expansões isentrópicas"},
    {TextId::ConditionLineLegend, "Linha de expansão real"},
    {TextId::ReheatLegend, "Reaquecimento"},
    {TextId::DesignConditionLineLegend, "Linha de expansão de projeto"},
    {TextId::WholeChart, "Diagrama inteiro"},
    {TextId::EnthalpyEntropyChart, "h–s"},
    {TextId::TemperatureEntropyChart, "T–s"},
    {TextId::SaveDiagram, "Salvar diagrama..."},
    {TextId::SaveDiagramTitle, "Salvar diagrama"},
    {TextId::DiagramFile, "diagrama.png"},
    {TextId::PngFilter, "Imagem PNG (*.png)"},
    {TextId::SvgFilter, "Desenho SVG (*.svg)"},
    {TextId::SaveDiagramFailed, "Não foi possível salvar o diagrama em %1."},

    {TextId::Formulation1969, "1969"},
    {TextId::FormulationIf97, "IAPWS-IF97"},
    {TextId::OtherFormulation, "Com %1: %2"},
    {TextId::ComparedFigure, "%1 %2 %3"},
    {TextId::ComparedDifference, "(%1 %%)"},
    {TextId::NoOtherResult, "sem resultado (%1)"},
    {TextId::OutsideValidity, "fora da faixa de validade"},
    {TextId::OtherFormulationHint,
     "A mesma turbina calculada com a outra formulação; entre parênteses, a diferença em "
     "relação à formulação selecionada"},

    {TextId::NotANumber, "'%1' is not a valid floating point value"},
    {TextId::PressureOutOfRange, "Pressão fora da faixa válida: %1 a %2 %3"},
    {TextId::GaugePressureOutOfRange,
     "Pressão fora da faixa válida: %1 a %2 %3 absolutos (pressão atmosférica %4 %3)"},
    {TextId::AtmosphericPressure, "Pressão atmosférica"},
    {TextId::NotAnExpansion, "A pressão de saída deve ser menor que a de entrada"},
    {TextId::TemperatureOutOfRange, "Temperatura fora da faixa válida: %1 a %2 %3"},

    {TextId::StudyGiven, "Dado"},
    {TextId::StudyError, "Erro"},
    {TextId::DeleteCases, "Excluir casos"},
    {TextId::ClearTable, "Limpar tabela"},
    {TextId::CopyCases, "Copiar"},
    {TextId::SaveStudy, "Salvar estudo..."},
    {TextId::OpenStudy, "Abrir estudo..."},
    {TextId::StudyFilter, "Estudos (*.csv)"},
    {TextId::SaveStudyFailed, "Não foi possível salvar o estudo em %1: %2"},
    {TextId::OpenStudyFailed, "Não foi possível abrir o estudo %1: %2"},
    {TextId::StudyMissingColumn, "falta a coluna %1"},
    {TextId::CsvColumnTwice, "a coluna %1 aparece duas vezes"},
    {TextId::CaseInputTwice, "as colunas %1 e %2 são o mesmo dado de entrada"},
    {TextId::CsvTextAfterQuote, "texto depois das aspas que fecham um campo, na linha %1"},
    {TextId::CsvUnclosedQuote, "as aspas abertas na linha %1 não se fecham"},
    {TextId::StudyFlowOrPower, "Preencha exatamente um de flow_kg_s e power_kW."},
    {TextId::CaseFlowOrPower, "preencha exatamente um de %1 e %2"},
    {TextId::CaseInletProperty, "preencha exatamente um de %1, %2 e %3"},
    {TextId::UnknownFormulation, "formulação desconhecida '%1' (1969 ou IF97)"},
    {TextId::UnsavedCases, "Os casos da tabela não foram salvos. Fechar assim mesmo?"},
    {TextId::ReportPdf, "Relatório PDF..."},
    {TextId::ReportTitle, "Relatório da turbina"},
    {TextId::ReportDate, "Data"},
    {TextId::ReportInputs, "Dados de entrada"},
    {TextId::ReportResults, "Resultados da turbina"},
    {TextId::ReportCases, "Casos"},
    {TextId::PdfFilter, "PDF (*.pdf)"},
    {TextId::SaveReportFailed, "Não foi possível salvar o relatório em %1"},
    {TextId::SweepParameter, "Variar parâmetro..."},
    {TextId::SweepChoice, "Parâmetro"},
    {TextId::SweepFrom, "De"},
    {TextId::SweepTo, "Até"},
    {TextId::SweepCount, "Casos"},
    {TextId::SweepCountRange, "Informe de 2 a %1 casos."},
    {TextId::SweepSpacing, "Espaçamento"},
    {TextId::SweepLinear, "Linear"},
    {TextId::SweepLogarithmic, "Logarítmico"},
    {TextId::SweepLogBounds, "O espaçamento logarítmico pede os dois extremos maiores que zero."},
    {TextId::SweepHeld, "Mantido"},
    {TextId::SweepHeldHint, "Dado em cada caso; quando se varia o vapor ou a potência, o dado é o parâmetro variado."},
    {TextId::SweepChart, "Gráfico da variação..."},
    {TextId::SweepChartTitle, "Gráfico da variação"},
    {TextId::SweepResult, "Resultado"},
    {TextId::SaveSweepChart, "Salvar gráfico..."},
    {TextId::SweepChartFile, "variacao"},
    {TextId::SweepSecondResult, "Segundo resultado, no eixo da direita"},
    {TextId::SweepNoSecondResult, "(nenhum)"},
    {TextId::SweepNumber, "Variação %1"},
    {TextId::KeepLastSweep, "Manter só a última variação"},
    {TextId::UnitsChoice, "&Unidades"},
    {TextId::UnitsHint, "As unidades dos campos, da tabela, dos estudos salvos e do relatório"},
    {TextId::OtherUnits, "Outras..."},
    {TextId::SpecificEnergyUnits, "Energia específica"},
    {TextId::LanguageChoice, "&Idioma"},
    {TextId::LanguageHint, "O idioma das legendas, das mensagens, do diagrama e do relatório"},
    {TextId::FormulationChoice, "&Formulação"},
    {TextId::IsentropicEfficiencyRange, "A eficiência isentrópica deve estar entre 0 e 1"},
    {TextId::MechanicalEfficiencyRange, "A eficiência mecânica deve ser maior que 0 e no máximo 1"},
    {TextId::GeneratorEfficiencyRange, "A eficiência do gerador deve ser maior que 0 e no máximo 1"},
    {TextId::SolvedEfficiencyRange, "Leituras inconsistentes: a eficiência isentrópica que resulta delas é %1, e deve ser maior que 0 e no máximo 1"},
    {TextId::WetOutletTemperature, "T2 = %1 %2 não está acima da temperatura de saturação a p2 (%3 %2): a temperatura não determina uma saída úmida; informe a entalpia, o título, ou a vazão e a potência"},
    {TextId::MechanicalEfficiency, "Eficiência Mecânica"},
    {TextId::GeneratorEfficiency, "Eficiência do Gerador"},
    {TextId::ElectricPower, "Potência Elétrica"},
    {TextId::SteamRate, "Consumo Específico de Vapor"},
    {TextId::HeatRate, "Consumo Específico de Calor"},
    {TextId::FeedwaterEnthalpy, "Entalpia da Água de Alimentação"},
    {TextId::RatesPerElectricPower, "por potência elétrica"},
    {TextId::RatesPerShaftPower, "por potência no eixo"},
    {TextId::FeedwaterSaturatedAtOutlet, "líquido saturado a p2"},
    {TextId::FeedwaterGiven, "informada"},
    {TextId::PerformanceTest, "Ensaio de Desempenho"},
    {TextId::EfficiencyFromReadings, "eficiência isentrópica das leituras"},
    {TextId::EfficiencyUncertainty, "Incerteza da Eficiência Isentrópica"},
    {TextId::StandardUncertainty, "Incerteza padrão"},
    {TextId::ExpandedUncertainty, "Incerteza expandida (k = 2)"},
    {TextId::UncertaintyContribution, "Contribuição de %1"},
    {TextId::TargetBlock, "Meta"},
    {TextId::SolvedVariable, "Variável resolvida"},
    {TextId::TargetSought, "Valor buscado"},
    {TextId::TargetEvaluations, "Cálculos do caso"},
    {TextId::TargetBracketOutside, "%1 entre %2 e %3 sai da faixa admitida, de %4 a %5"},
    {TextId::TargetNotReached, "%1 = %2 não é atingido com %3 entre %4 e %5: nos extremos, %1 vale %6 e %7"},
    {TextId::TargetJumps, "%1 salta de %2 para %3 em %4 = %5, sem passar por %6"},
    {TextId::TargetFailsBeyond, "; além de %1 o cálculo falha"},
    {TextId::TargetCalculationFails, "o cálculo falha com %1 = %2: %3"},
    {TextId::TargetWithoutValue, "%1 não tem valor ali"},
    {TextId::TargetNotConverged, "%1 não convergiu em %2 cálculos (ficou entre %3 e %4)"},
    {TextId::ElectricLine, "P. elétrica %1 %2"},
    {TextId::ElectricLineRates, " · Vapor %1 kg/kWh · Calor %2 kJ/kWh"},
    {TextId::ElectricLineHint, "Potência elétrica (no eixo × eficiências mecânica e do gerador), consumo específico de vapor e de calor por kWh elétrico, com a água de alimentação líquido saturado a p2"},
    {TextId::MechanicalEfficiencyChoice, "η &mec."},
    {TextId::GeneratorEfficiencyChoice, "η &ger."},
    {TextId::PerformanceTestAction, "Ensaio de desempenho..."},
    {TextId::TestOutletReading, "Leitura da saída"},
    {TextId::TestFlowAndPower, "Vazão e potência"},
    {TextId::TestReadingColumn, "Leitura"},
    {TextId::TestPowerAtTerminals, "Potência nos terminais do gerador"},
    {TextId::TestResult, "Eficiência isentrópica %1 ± %2 (k = 2)"},
    {TextId::TestReadings, "Ensaio de desempenho: leituras"},
    {TextId::ReadingWithUncertainty, "%1 ± %2"},
    {TextId::OutletEnthalpy, "h2"},
    {TextId::TargetAction, "Meta..."},
    {TextId::TargetVariable, "Variável"},
    {TextId::TargetValue, "Valor"},
    {TextId::TargetBracketHint, "Faixa de busca da variável (opcional): vazia, a faixa admitida"},
    {TextId::TargetSolved, "%1 = %2, em %3 cálculos"},
    {TextId::TargetBracket, "Faixa"},
    {TextId::TestInletReading, "Leitura da entrada"},
    {TextId::TargetInlet, "Entrada"},
    {TextId::OkButton, "OK"},
    {TextId::CancelButton, "Cancelar"},
    {TextId::CloseButton, "Fechar"},
    {TextId::CaseEfficiencyAndReading, "preencha efis ou uma leitura da saída (t2, h2 ou x2), não ambos"},
    {TextId::ExpansionTitle, "Turbina de Várias Seções"},
    {TextId::SectionTitle, "Seção %1"},
    {TextId::InSection, "seção %1: %2"},
    {TextId::DryIsentropicEfficiency, "Eficiência Isentrópica Seca"},
    {TextId::BaumannAlpha, "Coeficiente de Baumann"},
    {TextId::Extraction, "Extração"},
    {TextId::ReheatDuty, "Calor de Reaquecimento"},
    {TextId::ExpansionTotals, "Turbina Inteira"},
    {TextId::ExhaustFlow, "Vapor na Exaustão"},
    {TextId::ExhaustMoisture, "Umidade na Exaustão"},
    {TextId::OverallEfficiency, "Eficiência Isentrópica Global"},
    {TextId::ExergyEfficiency, "Eficiência Exergética"},
    {TextId::NoSections, "a expansão não tem seções"},
    {TextId::ExtractionNegative, "a extração não pode ser negativa"},
    {TextId::ExtractionFractionRange, "a fração extraída deve ser de 0 a menos que 1"},
    {TextId::ExtractionNotBelowFlow, "a extração (%1) não é menor que o vapor que entra na seção (%2)"},
    {TextId::ReheatAfterLastSection, "não há seção depois da última para o vapor reaquecido"},
    {TextId::ReheatPressureRange, "a pressão após o reaquecimento (%1) deve ser maior que zero e não maior que a de saída da seção (%2)"},
    {TextId::ReheatNotHeating, "a temperatura após o reaquecimento (%1) deve ser maior que a de saída da seção (%2)"},
    {TextId::BaumannAlphaNegative, "o coeficiente de Baumann não pode ser negativo"},
    {TextId::SectionsNotJson, "o arquivo de seções não é JSON válido: %1"},
    {TextId::SectionsUnknownKey, "chave desconhecida \"%1\""},
    {TextId::SectionsMissingKey, "falta a chave \"%1\""},
    {TextId::SectionsNotNumber, "\"%1\" deve ser um número"},
    {TextId::SectionsNotObject, "\"%1\" deve ser um objeto"},
    {TextId::SectionsNotList, "\"%1\" deve ser uma lista"},
    {TextId::SectionsNotText, "\"%1\" deve ser um texto"},
    {TextId::SectionsKeysTogether, "dê só um de %1"},
    {TextId::SectionsOneOf, "dê um de %1"},
    {TextId::SectionsKeyTwice, "a chave \"%1\" aparece duas vezes"},
    {TextId::OffDesignTitle, "Carga Parcial"},
    {TextId::Load, "Carga (Vazão sobre a de Projeto)"},
    {TextId::Governing, "Regulação"},
    {TextId::ThrottleGoverning, "por estrangulamento"},
    {TextId::SlidingPressure, "por pressão deslizante"},
    {TextId::ValveInletPressure, "Pressão antes da Válvula"},
    {TextId::ValveOutletPressure, "Pressão após a Válvula"},
    {TextId::ThrottleLoss, "Perda no Estrangulamento"},
    {TextId::WillansSlope, "Inclinação da Reta de Willans"},
    {TextId::NoLoadFlow, "Vazão em Vazio"},
    {TextId::OffDesignFlowNotPositive, "a vazão (%1) deve ser maior que zero"},
    {TextId::OffDesignPowerNotPositive, "a potência (%1) deve ser maior que zero"},
    {TextId::OffDesignLastPressureNotPositive, "a última pressão (%1) deve ser maior que zero"},
    {TextId::OffDesignAboveValve, "a vazão pede %1 após a válvula, acima dos %2 antes dela"},
    {TextId::OffDesignInletLimited, "a vazão pede %1 na entrada, que a formulação calcula em %2"},
    {TextId::CharacteristicInvalid, "a característica de carga parcial precisa de ao menos dois pontos, com razões de vazão crescentes e razões maiores que zero"},
    {TextId::CharacteristicOutside, "a razão de vazões %1 está fora da característica de carga parcial (%2 a %3)"},
    {TextId::WillansTooFewPoints, "a reta de Willans precisa de ao menos duas vazões diferentes"},
    {TextId::LoadRangeInvalid, "a faixa de cargas (de %1 a %2 em passos de %3) deve começar acima de zero, não terminar antes de começar, e ter passos maiores que zero"},
    {TextId::SeveralSectionsAction, "Turbina de várias seções..."},
    {TextId::ExtractionFraction, "Fração extraída"},
    {TextId::ReheatTemperature, "T após reaquecimento"},
    {TextId::ReheatPressureDrop, "Perda de carga no reaquecimento"},
    {TextId::InletEnthalpy, "h1"},
    {TextId::SectionsInletQuality, "x1"},
    {TextId::AddSection, "&Adicionar seção"},
    {TextId::RemoveSection, "&Remover seção"},
    {TextId::MoveSectionUp, "S&ubir"},
    {TextId::MoveSectionDown, "&Descer"},
    {TextId::OpenSections, "Abrir seções..."},
    {TextId::SaveSections, "Salvar seções..."},
    {TextId::SectionsFilter, "Seções (*.json)"},
    {TextId::OpenSectionsFailed, "Não foi possível abrir as seções %1: %2"},
    {TextId::SaveSectionsFailed, "Não foi possível salvar as seções em %1: %2"},
    {TextId::UnsavedSections, "As seções foram alteradas e não foram salvas. Descartar as alterações?"},
    {TextId::OffDesignAction, "&Carga parcial..."},
    {TextId::OffDesignNoDesign, "A carga parcial parte da turbina calculada, que falhou: %1"},
    {TextId::OperatingPoint, "Ponto de operação"},
    {TextId::PartLoadEfficiency, "Rendimento em carga parcial"},
    {TextId::ConstantEfficiency, "constante (o de projeto)"},
    {TextId::CharacteristicEfficiency, "pela característica, em todas as seções"},
    {TextId::CharacteristicFlowRatio, "ṁ/ṁ projeto"},
    {TextId::CharacteristicEfficiencyRatio, "η/η projeto"},
    {TextId::AddCharacteristicPoint, "Adicionar &ponto"},
    {TextId::RemoveCharacteristicPoint, "Remo&ver ponto"},
    {TextId::LoadRange, "Faixa de cargas"},
    {TextId::LoadRangeHint, "Opcional: em branco, só o ponto de operação"},
    {TextId::LoadStep, "Passo"},
    {TextId::LoadChartFile, "carga-parcial"},
    {TextId::ReportStates, "Estados"},
    {TextId::ReportProperty, "Propriedade"},
    {TextId::ReportUnits, "Unidades"},
    {TextId::ReportLanguage, "Idioma"},
    {TextId::ReportProgram, "Programa"},
    {TextId::ReportSubject, "Desempenho de uma turbina a vapor adiabática em regime permanente"},
    {TextId::ReportElectric, "Saída elétrica"},
    {TextId::ReportRatesBasis, "Taxas"},
    {TextId::ReportFeedwater, "Água de alimentação"},
    {TextId::ReportContribution, "Contribuição"},
    {TextId::ReportShare, "Parcela da variância"},
    {TextId::ReportOptions, "Relatório PDF"},
    {TextId::ReportTitleField, "&Título:"},
    {TextId::ReportNotesField, "&Notas:"},
    {TextId::ReportPaperField, "&Papel:"},
    {TextId::PaperA4, "A4"},
    {TextId::PaperLetter, "Carta (US Letter)"},
    {TextId::DesignPoint, "Projeto"},
    {TextId::LoadsNotCalculated, "Cargas não Calculadas"},
};

// A new TextId needs its row at the same place in kPortuguese. If the new enumerator goes after
// LoadsNotCalculated, this second argument must name it too, or N would be last + 2 and the assert
// would fail.
static_assert(OneRowEach(kPortuguese, TextId::LoadsNotCalculated),
              "one text for each TextId, in its order");

// A row of kWindowUnits. Each row holds the usual symbol and the spelling that the window's panels
// use.
struct UnitEntry {
    Quantity id;
    // The symbol that UnitSymbol gives for UnitSpelling::Standard, and the only one that
    // UnitSymbol(Unit) and FigureText reach.
    std::string_view standard;
    // This spelling differs from `standard` only for specific volume and specific entropy; the
    // other six rows repeat it.
    std::string_view panel;
};

// In the order of Quantity.
constexpr UnitEntry kWindowUnits[] = {
    {Quantity::Pressure, "bar", "bar"},
    {Quantity::Temperature, "°C", "°C"},
    {Quantity::SpecificVolume, "m3/kg", " m3/kg"},
    {Quantity::SpecificEnergy, "kJ/kg", "kJ/kg"},
    {Quantity::SpecificEntropy, "kJ/kg K", "kJ/ kg K"},
    {Quantity::MassFlow, "kg/s", "kg/s"},
    {Quantity::Power, "kW", "kW"},
    {Quantity::Ratio, "", ""},
};

// As with kPortuguese, adding a Quantity means adding its row here in order and naming the new
// last enumerator in this call.
static_assert(OneRowEach(kWindowUnits, Quantity::Ratio),
              "one unit for each Quantity, in its order");

// The other units, each with its symbol as the reports label figures with it.
constexpr std::pair<Unit, std::string_view> kOtherUnitSymbols[] = {
    {Unit::KiloPascal, "kPa"},   {Unit::MegaPascal, "MPa"},     {Unit::Psia, "psia"},
    {Unit::Kelvin, "K"},         {Unit::Fahrenheit, "°F"},      {Unit::BtuPerLb, "Btu/lb"},
    {Unit::BtuPerLbR, "Btu/lb °R"}, {Unit::Ft3PerLb, "ft3/lb"}, {Unit::KgPerH, "kg/h"},
    {Unit::TonnePerH, "t/h"},    {Unit::LbPerH, "lb/h"},        {Unit::MW, "MW"},
    {Unit::Hp, "hp"},          {Unit::BarGauge, "barg"},      {Unit::KiloPascalGauge, "kPag"},
    {Unit::PsiGauge, "psig"},
};

// RegionName indexes this array with region - steam::kCompressedLiquid. Its four names must
// therefore follow the library's codes in order, and those codes must run consecutively from
// kCompressedLiquid to kSupercritical.
constexpr TextId kRegionNames[] = {TextId::CompressedLiquid, TextId::WetMixture,
                                   TextId::SuperheatedVapour, TextId::Supercritical};

}  // namespace

// Looks up the Portuguese row and lets Translate give it in the current language. SourceText is
// the variant that stays in Portuguese.
std::string_view Text(TextId id) { return Translate(SourceText(id)); }

// id must be one of TextId's enumerators. The static_assert on kPortuguese proves that row i holds
// enumerator i, so the cast value picks the right row with no search.
std::string_view SourceText(TextId id) { return kPortuguese[static_cast<std::size_t>(id)].text; }

// The texts come in TextId order, one per row, so the same text can appear more than once. For
// example, "Casos" appears for both SweepCount and ReportCases.
std::vector<std::string_view> SourceTexts()
{
    std::vector<std::string_view> texts;
    for (const Entry& entry : kPortuguese)
        texts.push_back(entry.text);
    return texts;
}

namespace {

// Serves both FillText overloads, using only size() and begin()[index] on the arguments. It makes
// one left-to-right pass, copying the pattern and replacing each slot as it is met, so an argument
// may fill several slots, as %3 does twice in GaugePressureOutOfRange.
template <typename Arguments>
std::string Filled(std::string_view pattern, const Arguments& arguments)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the last character there is no next one, and '\0' stands in. A trailing '%' then
        // matches neither branch and is copied as it is.
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // This is computed before the range checks, and it is used only after next >= '1' holds.
        // For example, "%3" gives index 2, the third argument.
        const std::size_t index = static_cast<std::size_t>(next - '1');
        // Only one digit is read, so "%10" is %1 followed by '0'. A slot with no argument falls
        // through to the last branch: with two arguments, "%3" is copied as "%3", the '%' now and
        // the '3' on the next turn.
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            text.append(arguments.begin()[index]);
            // Steps over the digit just used, so that it is not copied.
            ++i;
        } else if (pattern[i] == '%' && next == '%') {
            // "%%" writes one '%'. For example, ComparedDifference "(%1 %%)" with the argument
            // "2.5" gives "(2.5 %)".
            text += '%';
            ++i;
        } else {
            // Any other character, including a '%' followed by neither a digit nor '%', is copied
            // unchanged.
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace

// For arguments written at the call, such as FillText(pattern, {a, b}). The views must outlive the
// call only.
std::string FillText(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    return Filled(pattern, arguments);
}

// For arguments gathered at run time into strings, such as a vector<std::string>.
std::string FillText(std::string_view pattern, std::span<const std::string> arguments)
{
    return Filled(pattern, arguments);
}

std::string_view UnitSymbol(Quantity quantity, UnitSpelling spelling)
{
    // The static_assert on kWindowUnits makes the cast value of quantity its row.
    const UnitEntry& unit = kWindowUnits[static_cast<std::size_t>(quantity)];
    // Any spelling other than Panel gets the standard symbol. Quantity::Ratio has an empty symbol
    // in both spellings.
    return spelling == UnitSpelling::Panel ? unit.panel : unit.standard;
}

// The label in the current language, then the unit in parentheses. For example, (Enthalpy,
// SpecificEnergy) gives "Entalpia (kJ/kg)" in Portuguese, and with UnitSpelling::Panel,
// SpecificVolume gives "Volume Esp. ( m3/kg)".
std::string WithUnit(TextId label, Quantity quantity, UnitSpelling spelling)
{
    std::string text(Text(label));
    const std::string_view unit = UnitSymbol(quantity, spelling);
    // An empty symbol, as for a ratio, leaves the label bare, with no empty parentheses.
    if (!unit.empty())
        text.append(" (").append(unit).append(")");
    return text;
}

std::string_view UnitSymbol(Unit unit)
{
    // A unit for which IsBaseUnit holds takes the symbol of its quantity's row in kWindowUnits,
    // always in the standard spelling.
    if (IsBaseUnit(unit))
        return UnitSymbol(UnitOf(unit).quantity);
    // The other units are found by a linear search over the sixteen pairs of kOtherUnitSymbols.
    // The first pair with a matching unit wins.
    for (const auto& [other, symbol] : kOtherUnitSymbols)
        if (other == unit)
            return symbol;
    // A unit found in neither place gets an empty view, and WithUnit(TextId, Unit) then writes the
    // label alone.
    return {};
}

// Works like WithUnit(TextId, Quantity), but takes the symbol from UnitSymbol(Unit), so units
// beyond the window's, such as "Btu/lb", can be named.
std::string WithUnit(TextId label, Unit unit)
{
    std::string text(Text(label));
    const std::string_view symbol = UnitSymbol(unit);
    if (!symbol.empty())
        text.append(" (").append(symbol).append(")");
    return text;
}

// windowValue must be in the window's units for quantity. It is converted to the unit that `units`
// holds for that quantity before it is written, and the symbol written is that unit's.
std::string FigureText(double windowValue, Quantity quantity, const UnitSystem& units, char decimalSeparator)
{
    constexpr int kMessageDigits = 8;
    // Asks NumberText for the general format, with eight digits and the caller's decimal
    // separator, so messages follow the separator chosen for the figures.
    std::string text = NumberText(units.FromBase(quantity, windowValue), std::chars_format::general, kMessageDigits,
                                  decimalSeparator);
    const std::string_view unit = UnitSymbol(units[quantity]);
    // A space, not parentheses, separates number and unit, for example "311.00601 °C". An empty
    // symbol leaves the number alone.
    if (!unit.empty())
        text.append(" ").append(unit);
    return text;
}

std::string_view RegionName(int region)
{
    // Any code below steam::kCompressedLiquid or above steam::kSupercritical, whether negative,
    // zero or unknown, gets the UnknownRegion text.
    if (region < steam::kCompressedLiquid || region > steam::kSupercritical)
        return Text(TextId::UnknownRegion);
    // The offset from the first code picks the name. For example, region == steam::kSupercritical
    // gives index 3, the last entry of kRegionNames.
    return Text(kRegionNames[static_cast<std::size_t>(region - steam::kCompressedLiquid)]);
}

// The property library's lines are translated as whole keys, except the one whose fixed lead is
// followed by changing figures.
std::string DiagnosticText(std::string_view line)
{
    const std::string_view lead = steam::kIterationLimitLead;
    // When the line starts with the iteration-limit lead, only that lead goes through Translate
    // and the rest is appended byte for byte. A line of that lead followed by " 50" becomes the
    // translated lead followed by " 50".
    if (line.starts_with(lead))
        return std::string(Translate(lead)).append(line.substr(lead.size()));
    // Any other line is looked up whole, so it must match a catalogue key exactly for it to
    // change.
    return std::string(Translate(line));
}

}  // namespace quorix
