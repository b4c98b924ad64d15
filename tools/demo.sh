#!/bin/bash
# Sets up, builds and runs the terminal as shipped (ovkTALOR.exe, the trade-server edition) against
# the local demo peers: the broker peer, whose trading server logs the demo user in and whose
# login answer names the feed peer as the market-data server with the market-data key; the login
# web-service peer, which answers the login service's session checks of that login; and the feed
# peer playing the demo market (peers/feed/demo/KNDB.txt: thirty listed stocks, the market indices
# and breadth, the Taiex futures and option class), which the installed copy's history data lists
# with the same names. The program runs from its own installed copy (build/demo), prepared as a
# user would have left it: the demo user's trade login stored (the password protected as the
# program keeps it), the trading layer's configuration naming the broker peer, a watch list of the
# demo market's stocks and indices and a page showing it as a quote table, which the configuration
# names as the start page, and a second page showing the list's first symbol (2330) in the
# symbol-detail pane: quote detail and trade list following the feed's trades, and a third page
# showing the same symbol's day K-line chart (candles with averages; volume, MACD and KD below)
# following them. A fourth page is the Hong Kong module page (module://14) of the demo market's Hong
# Kong stock (0700.HK; exchange 7 is in the login's lists), a fifth a symbol-detail page of that
# stock showing the same module page inside the pane's Hong Kong container. The trade login's
# answer also names the order-report service (a VIP customer's, with the broker peer's report
# stream as its message server), so the report pages are open to the demo user: a sixth page is
# the fills report (module://8), where the fixture order account (0004567, password "pw") is
# proved in the page's panel. DEMO_PAGE=detail, kline, hk, hkdetail or report makes that page the
# start page. On a display ($DISPLAY) the program opens there; without one it runs under Xvfb once
# a page, and screenshots are written: build/demo.png (the quote table), build/demo-detail.png
# (the symbol detail), build/demo-kline.png (the K-line chart), build/demo-hk.png (the Hong Kong
# module page), build/demo-hkdetail.png (the module page in the symbol-detail pane) and
# build/demo-report.png (the fills report, verified and split: the index and symbol panes below
# it), each taken once the program is ready (logged in, the page's first quotes, candles or last
# price painted, the report shown: ovkdemo_ready), with a second capture SHOT_AGAIN seconds later
# when that is set. A further run opens the pane-setup wizard on the quote table's pane (the
# frame's wizard command, once the table shows its quotes), goes on with Next to the quote table
# kind's columns page and writes build/demo-wizard.png once that page shows the pane's column set.
# A last run sends one order from the trading window's quick order view (group
# 500) and writes build/trading.png once the active report window lists it. A page not ready
# within DEMO_TIMEOUT seconds (default 120) fails the demo.
# DEMO_TRADING=1 runs, instead of the pages' runs, the order run and then the trading views
# (DEMO_TRADING=after: after the pages' runs): the demo user has a futures and a Hong Kong
# account besides the securities one, and the trading date its next date (the real-time holdings
# ask of it); after the order run the broker peer is seeded through its control pages, for the
# account the order named (u0 of the order page): a second order (a sale of shares held) and a
# fill of each, custody, margin and short holdings, a futures order with a fill (on the futures
# account), Hong Kong holdings and an order with a fill. Each view then has a run of its own, opened in the trading window as a customer opens it
# (ovkdemo_order.exe view, which waits for its rows) and written to build/trading-<view>.png:
# orders, fills (group 500), holdings, statement, credit (506), futorders, futfills (501),
# hkorders (509), hkholdings, hkorderhistory, hkfillhistory, hkstatement, hkbalance (510). The
# broker peer's record of the pages asked goes to build/trading-requests.txt.
# Everything started here is stopped when the program ends.
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$src/build}"
"$src/tools/setup.sh" screens
"$src/tools/build.sh" "$BUILD_DIR"
build="$(cd "$BUILD_DIR" && pwd)"
program="ovkTALOR.exe"
# The demo market; the watch list: its listed stocks, then its indices.
market="$src/peers/feed/demo/KNDB.txt"
symbols="$(awk -F'|' '$1 == "S" && $2 == 1 && $6 == 1 { print $3 }' "$market"; \
           awk -F'|' '$1 == "S" && $2 == 1 && $6 == 2 { print $3 }' "$market")"
symbols="$(echo $symbols | tr ' ' ',')"
# The Hong Kong module page's stock: the market's first Hong Kong stock (exchange 7, type 16).
hk_symbol="$(awk -F'|' '$1 == "S" && $2 == 7 && $6 == 16 { print $3; exit }' "$market")"
timeout="${DEMO_TIMEOUT:-120}"

# The installed copy: the program, its libraries, its data folder and the system pages.
install="$build/demo"
rm -rf "$install"
mkdir -p "$install"
cp "$build/bin/$program" "$build"/bin/*.dll "$install/"
cp -r "$build/bin/Config" "$install/"
[ -d "$build/bin/System" ] && cp -r "$build/bin/System" "$install/"
# The history data of the demo market, in the program's text encoding, with its database blocks
# (the Hong Kong stock's previous closes, block 16, for its averages, and its credit ratings,
# block 17).
mkdir -p "$install/Config/KNDB"
iconv -f UTF-8 -t BIG5 "$market" >"$install/Config/KNDB/KNDB.txt"
cp -r "$(dirname "$market")/db" "$install/Config/KNDB/"

on_display=0
if [ -n "$DISPLAY" ] && xdpyinfo >/dev/null 2>&1; then on_display=1; fi
"$src/tools/wineprefix.sh" "$build" x11
. "$src/tools/wineenv.sh" "$build" x11

ctl="$(mktemp -d /tmp/ovk-demo.XXXXXX)"
pids=()
cleanup() {
    touch "$ctl/login/stop" "$ctl/feed/stop" "$ctl/broker/stop" 2>/dev/null || true
    "$WINESERVER" -k 2>/dev/null || true
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
    rm -rf "$ctl"
}
trap cleanup EXIT

mkdir -p "$ctl/login" "$ctl/feed" "$ctl/broker"
python3 "$src/peers/feed/feed_peer.py" --control-dir "$ctl/feed" --market "$market" --play --idle-timeout 7200 \
    >"$ctl/feed.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$ctl/feed/port" ] && [ -s "$ctl/feed/push_port" ] && break
    sleep 0.1
done
push_port="$(cat "$ctl/feed/push_port")"
pull_port="$(cat "$ctl/feed/port")"
python3 "$src/peers/login/login_peer.py" --control-dir "$ctl/login" --idle-timeout 7200 \
    --server rt=127.0.0.1 --server "port=$push_port" --server "pull=127.0.0.1:$pull_port" \
    --server db=hist.local --list exch=1,2,7 --list defexch=1 --list defexchpush=1 >"$ctl/login.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$ctl/login/port" ] && break; sleep 0.1; done
login_port="$(cat "$ctl/login/port")"
echo "login peer on 127.0.0.1:$login_port, feed peer on 127.0.0.1:$push_port (push), $pull_port (pull)"

python3 "$src/peers/broker/broker_peer.py" --control-dir "$ctl/broker" --idle-timeout 7200 >"$ctl/broker.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$ctl/broker/port" ] && break; sleep 0.1; done
broker_port="$(cat "$ctl/broker/port")"
for _ in $(seq 100); do [ -s "$ctl/broker/report_port" ] && break; sleep 0.1; done
report_port="$(cat "$ctl/broker/report_port")"
echo "broker peer on 127.0.0.1:$broker_port (report streams on $report_port)"

# The demo user gets a password, a market-data key and a session key made for this run: the
# broker peer's trading server logs the user in with the password and answers with the keys, the
# login peer knows the session; the password goes on standard input to the preparation, which
# stores it protected; no file holds it in clear.
password="$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
DEMO_TRADING="${DEMO_TRADING:-}" python3 - "$broker_port" "$login_port" "$password" "$push_port" "$pull_port" \
    "$report_port" <<'PY'
import os, sys, time, urllib.parse, urllib.request
broker, login, password, push, pull, report = sys.argv[1:]
key, session = "KN-" + os.urandom(6).hex(), "SK-" + os.urandom(6).hex()
def control(port, page, **values):
    q = urllib.parse.urlencode(dict((k, v.encode("big5") if isinstance(v, str) else v) for k, v in values.items()))
    urllib.request.urlopen("http://127.0.0.1:%s/_peer/%s?%s" % (port, page, q), timeout=10).read()
control(broker, "tradeuser", id="demo", pwd=password)
control(broker, "tradeaccount", user="demo", Type="1", AID="9801-0001234", Name="示範帳戶", ID="demo",
        MsgServer="RPT1", MsgAddress="127.0.0.1", MsgPort=report)
control(broker, "tdate", market="0", date=time.strftime("%Y%m%d"), last=time.strftime("%Y%m%d"),
        datenext=time.strftime("%Y%m%d", time.localtime(time.time() + 86400)) if os.environ["DEMO_TRADING"] else "0")
if os.environ["DEMO_TRADING"]:
    # The trading views' run: a futures and a Hong Kong account besides.
    control(broker, "tradeaccount", user="demo", Type="2", AID="9801-F000777", Name="9801", ID="demo")
    control(broker, "tradeaccount", user="demo", Type="3", AID="9801-H009001", Name="9801", ID="demo")
# The order-report service of a VIP customer (ACCFlag 3): its broker id and service, the
# verification server, the broker peer's report stream as its message server (key 2) and the
# fixture order account.
plx = ("<QVPLX><BID>DEMO</BID><SID>RPTSVC</SID><ACCFlag>3</ACCFlag><TDServer>127.0.0.1/TDS</TDServer>"
       "<NDServers><Msg ID='RPT1' Type='2'><NDServer>127.0.0.1</NDServer><NDServerPort>%s</NDServerPort></Msg>"
       "</NDServers><AIDs><AID>0004567</AID></AIDs></QVPLX>" % report)
control(broker, "tradelogin", Key=key, SessionKey=session, ExchID="1,2,7", NewsID="CNA", AppID="ovkTALOR",
        DefExch="1", DefExchPush="1", HTMLServer="127.0.0.1", DBServer="hist.local", RTServer="127.0.0.1",
        RTPort=push, RTServerPull="127.0.0.1:" + pull, PullFreq="1:30",
        auth0="1:20260101:20271231:Y,2:20260101:20271231:Y,7:20260101:20271231:Y",
        xml="<Login>" + plx + "</Login>")
control(login, "user", name="demo", session_key=session)
PY

# The login server the program uses. The .reg file is UTF-16, so the Chinese key name survives
# whatever the locale is.
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\諾萬資訊\\VIVEDUR\\OVKTALOR\\Ovs]\r\n'
    printf '"Primary"="127.0.0.1:%s/OVSSvr"\r\n"Backup"=""\r\n' "$login_port"
} | iconv -f UTF-8 -t UTF-16 > "$ctl/ovs.reg"
"$WINE" regedit /S "$ctl/ovs.reg" >/dev/null 2>&1

# The stored login, the watch list, the three pages and the start page of the installed copy.
prepare() {
    local folder
    folder="$("$WINE" winepath -w "$install" 2>/dev/null)"
    [ -n "$folder" ] || { echo "demo: Wine gave no Windows path for $install (is another run using $WINEPREFIX?)" >&2; return 1; }
    printf '%s\n' "$password" | "$WINE" "$build/bin/ovkdemo_setup.exe" "$folder" "$program" demo DEMO "$symbols" $1
}

# The trading layer's configuration beside the program: the broker peer's trading server, the
# login server the trade login goes on to (a fresh installation has no last one), the gateway
# plug-in with the peer's order pages and the certificate plug-in.
broker_url="http://127.0.0.1:$broker_port"
printf '[Services]\r\nCount=1\r\n[Service0]\r\nID=DEMO\r\nName=%s\r\nBroker=%s/kr/\r\nServer=%s\r\nServerPath=/OVSSvr\r\nPlugin=tsNorvane.dll\r\n%s\r\n' \
    "$(printf '示範券商' | iconv -f UTF-8 -t BIG5)" "$broker_url" "127.0.0.1:$login_port" \
    "InitData=<TSInitData><StockServer>$broker_url/stock/</StockServer><HKStockServer>$broker_url/hk/</HKStockServer></TSInitData>" \
    >"$install/KRObj.ini"
# The e-key certificate plug-in that signs the trade requests.
printf '[CAPlugins]\r\nCount=1\r\nName0=doZirudHKEKey\r\nFile0=doZirudHKEKey.dll\r\n' >>"$install/KRObj.ini"

# Registers the login and market-data objects the program serves; the program then starts with
# a fresh Wine server on the display it is shown on.
case "$DEMO_PAGE" in
    detail | kline | report) prepare "$DEMO_PAGE" ;;
    hk | hkdetail) prepare "$DEMO_PAGE $hk_symbol" ;;
    *) prepare ;;
esac
( cd "$install" && "$WINE" "./$program" -RegServer >/dev/null 2>&1 ) || true
"$WINESERVER" -k 2>/dev/null || true

if [ "$on_display" = 1 ]; then
    unset password
    ( cd "$install" && "$WINE" "./$program" )
    "$WINESERVER" -w 2>/dev/null || true
else
    # Each page as the start page of a run of its own: prepared, then captured once the wait (its
    # arguments) finds it ready.
    capture() {
        prepare "$1"
        "$WINESERVER" -k 2>/dev/null || true
        SHOT_WAIT="$2 $timeout" "$src/tools/screenshot.sh" "$build/$3" "$install/$program"
    }
    # A trading view of a run of its own: the trading window opened on the group's view of that
    # tab, captured once the view lists the rows.
    capture_view() {
        prepare
        "$WINESERVER" -k 2>/dev/null || true
        SHOT_WAIT="ovkdemo_order.exe $timeout view $2 $3 $4" "$src/tools/screenshot.sh" "$build/trading-$1.png" \
            "$install/$program"
    }
    if [ "$DEMO_TRADING" != 1 ]; then
    SHOT_WAIT="ovkdemo_ready.exe quote $timeout" "$src/tools/screenshot.sh" "$build/demo.png" "$install/$program"
    # The symbol detail and the K-line chart.
    capture detail "ovkdemo_ready.exe detail" demo-detail.png
    capture kline "ovkdemo_ready.exe kline" demo-kline.png
    # The Hong Kong module page of the market's Hong Kong stock, and the same page inside the
    # Hong Kong container of a symbol-detail page of that stock.
    capture "hk $hk_symbol" "ovkdemo_ready.exe hk" demo-hk.png
    capture "hkdetail $hk_symbol" "ovkdemo_ready.exe hk" demo-hkdetail.png
    # The fills report page: the wait proves the fixture order account in the page's panel and
    # splits the page.
    capture report "ovkdemo_ready.exe reportsplit" demo-report.png
    # The quote table page with its pane's setup wizard on the quote table kind's columns page.
    capture "" "ovkdemo_ready.exe wizard" demo-wizard.png
    fi
    # A last run opens the trading window and sends one order from the quick order view; the
    # capture waits for its line in the active report window.
    capture "" ovkdemo_order.exe trading.png
    if [ -n "$DEMO_TRADING" ]; then
        # The broker peer's accounts for the views, named by the order page's u0.
        python3 - "$broker_port" "$hk_symbol" <<'PY'
import sys, urllib.parse, urllib.request
port, hk_symbol = sys.argv[1:]
def control(page, **values):
    q = urllib.parse.urlencode(dict((k, v.encode("big5")) for k, v in values.items()))
    return urllib.request.urlopen("http://127.0.0.1:%s/_peer/%s?%s" % (port, page, q), timeout=10).read()
records = [dict(item.split("=", 1) for item in line.split("\t"))
           for line in control("requests").decode("latin-1").splitlines() if line]
order = next(r for r in records if r.get("page") == "eOrder")
u0 = urllib.parse.unquote_to_bytes(order["v.u0"]).decode("big5")
first = urllib.parse.unquote_to_bytes(order["v.p2"]).decode("big5")
# Securities: the order sent fills in part; a second order, filled whole; custody, margin and
# short holdings.
control("fill", u0=u0, order="A0001", qty="1000", price="1079.5")
control("holding", u0=u0, stock="2317", qty="5000", price="98", tt="0")
number = control("order", u0=u0, stock="2317", side="S", qty="2000", price="105.5").decode("ascii")
control("fill", u0=u0, order=number, qty="2000", price="105.5")
control("holding", u0=u0, stock="2330", qty="3000", price="980", tt="0")
control("holding", u0=u0, stock="2303", qty="5000", price="48.5", tt="1")
control("holding", u0=u0, stock="2454", qty="1000", price="1200", tt="2")
# Futures, on the user's futures account: an order of two contracts, one filled.
futures = "9801-F000777"
number = control("tfxorder", u0=futures, product="0", commodity="TXFL6", side="B", qty="2", price="23000").decode("ascii")
control("tfxfill", u0=futures, order=number, qty="1", price="22995")
# Hong Kong: shares of the market's Hong Kong stock held, an order of it filled in part.
control("hkholding", u0=u0, stock=hk_symbol, qty="1000")
number = control("hkorder", u0=u0, stock=hk_symbol.split(".")[0], side="B", qty="400", price="320").decode("ascii")
control("hkfill", u0=u0, order=number, qty="200", price="319.8")
print("broker peer seeded for account %s (the order's %s)" % (u0, first))
PY
        capture_view orders 500 2 1
        capture_view fills 500 3 1
        capture_view holdings 506 2 1
        capture_view statement 506 3 1
        capture_view credit 506 4 1
        capture_view futorders 501 2 1
        capture_view futfills 501 3 1
        capture_view hkorders 509 3 1
        capture_view hkholdings 510 0 1
        capture_view hkorderhistory 510 1 1
        capture_view hkfillhistory 510 2 1
        capture_view hkstatement 510 3 1
        capture_view hkbalance 510 4 1
        # The pages the views asked, as the broker peer recorded them.
        python3 - "$broker_port" >"$build/trading-requests.txt" <<'PY'
import sys, urllib.parse, urllib.request
port = sys.argv[1]
text = urllib.request.urlopen("http://127.0.0.1:%s/_peer/requests" % port, timeout=10).read().decode("latin-1")
for line in text.splitlines():
    r = dict(item.split("=", 1) for item in line.split("\t") if "=" in item)
    values = " ".join("%s=%s" % (k[2:], urllib.parse.unquote_to_bytes(v).decode("big5", "replace"))
                      for k, v in r.items() if k.startswith("v.") and k[2:] in ("u0", "p0", "p1", "p2"))
    print("%s %s %s/%s answer=%s status=%s %s" % (r.get("n"), r.get("method"), r.get("base"), r.get("page"),
                                                  r.get("answer"), r.get("status"), values))
PY
        echo "trading views: $build/trading-*.png, the pages asked: $build/trading-requests.txt"
    fi
    unset password
fi
