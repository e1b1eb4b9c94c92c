// The browser build's end-to-end test: the page, served on 127.0.0.1, in headless Chromium with
// touch, taken through the same steps as the native headless build on three phone shapes (320 x 480
// at device scale 2, 390 x 844 at 3 and 360 x 640 at 2, the native build given the same screen
// height); after each step both trees must hold the same views with frames within 2 points, and
// the screenshots must match and fill the page. Then the screen readers' mirror, the sideways
// notice, and the page's files across a reload, offline and while the pictures load.
//   node e2e.mjs <browser build folder> <native kestrova executable>
import { chromium } from 'playwright-core';
import { spawnSync, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, existsSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import pngjs from 'pngjs';

const [webFolder, nativeProgram] = process.argv.slice(2).map((p) => resolve(p));
const tolerance = 2;
const settle = 1.5;
const swipe = { from: [260, 240], to: [60, 240], seconds: 0.3, steps: 10 };

// Each step names what to touch; `check` takes both trees afterwards.
const steps = [
    { check: 'home' },
    { tap: 'Eye Chart', check: 'eye chart settings' }, { tap: 'OK', check: 'eye chart' }, { tap: 'Back', check: 'home' },
    { tap: 'Color Test', check: 'plate gallery' }, { swipe, check: 'plate gallery after a swipe' }, { tap: 'Home', check: 'home' },
    { tap: 'Color IQ', check: 'color ordering', pictureWidth: 90 }, { tap: 'Back', check: 'home' },
    { tap: 'Vision Illusion', check: 'illusion gallery' }, { tap: 'Home', check: 'home' },
    { tap: 'About', check: 'about' }, { tap: 'Back', check: 'home' },
];
const expectedStacks = {
    home: ['RootViewController'],
    'eye chart settings': ['RootViewController', 'EyeChartViewController', 'SnellenChartSettingsViewController'],
    'eye chart': ['RootViewController', 'EyeChartViewController'],
    'plate gallery': ['RootViewController', 'ColorTestViewController'],
    'plate gallery after a swipe': ['RootViewController', 'ColorTestViewController'],
    'color ordering': ['RootViewController', 'ColorIQViewController'],
    'illusion gallery': ['RootViewController', 'VisionIllusionViewController'],
    about: ['RootViewController', 'AboutViewController'],
};

let failures = 0;
function fail(message) {
    failures += 1;
    console.error('FAIL: ' + message);
}

// The phone shapes: the page's viewport and device scale, and the screen it makes, 320 points
// wide and as high as the viewport's shape (never below 480).
const shapes = [
    { name: '320 x 480', width: 320, height: 480, deviceScale: 2 },
    { name: '390 x 844', width: 390, height: 844, deviceScale: 3 },
    { name: '360 x 640', width: 360, height: 640, deviceScale: 2 },
];
// CSS pixels per point: a whole number of device pixels per point, the most the width allows.
function pointsToCssOf(shape) {
    return Math.floor((shape.width * shape.deviceScale) / 320 + 0.05) / shape.deviceScale;
}
function screenHeightOf(shape) {
    return Math.max(480, Math.floor(shape.height / pointsToCssOf(shape)));
}
// Natively at one pixel per CSS pixel of the page, so that the screenshots can be laid over
// each other (a whole number of device pixels per point is one CSS pixel per point on these shapes).
function nativeScaleOf(shape) {
    return pointsToCssOf(shape);
}

// The native build's stack, tree and screenshot after each step.
function nativeAnswers(pictures, shape) {
    const documents = mkdtempSync(join(tmpdir(), 'kestrova-native-'));
    const lines = [];
    steps.forEach((step, i) => {
        if (step.tap)
            lines.push(`tap "${step.tap}"`);
        if (step.swipe)
            lines.push(`drag ${step.swipe.from.join(' ')} ${step.swipe.to.join(' ')} ${step.swipe.seconds} ${step.swipe.steps}`);
        lines.push(`wait ${settle}`, 'stack', 'tree', `screenshot ${join(pictures, `${shape.width}-${i}-native.png`)}`);
    });
    const options = ['--height', String(screenHeightOf(shape)), '--scale', String(nativeScaleOf(shape))];
    const run = spawnSync(nativeProgram, ['--headless', '--documents', documents, ...options, '--script', '-'], { input: lines.join('\n') + '\n', encoding: 'utf8', maxBuffer: 1 << 28 });
    rmSync(documents, { recursive: true, force: true });
    if (run.status !== 0)
        throw new Error(`the native run failed (${run.status}): ${run.stderr}`);
    const answers = run.stdout.split('\n').filter((line) => line.startsWith('[') || line.startsWith('{"class"')).map((line) => JSON.parse(line));
    const result = [];
    for (let i = 0; i + 1 < answers.length; i += 2)
        result.push({ stack: answers[i], tree: answers[i + 1], picture: join(pictures, `${shape.width}-${i / 2}-native.png`) });
    return result;
}

// The page's text is drawn by the browser and the native build's by its own text library, so
// glyph edges differ; compared as means over 8 x 8-pixel blocks those differences fade, while a
// screen that lost a picture, a text, a colour or a view differs in many blocks. Both are taken at
// one pixel per CSS pixel; the status bar's strip differs (the page leaves the clock to the phone)
// and is left out, and so is the last pixel row, where the page's screen may end a fraction of a
// pixel short of the page.
const block = 8;
const blockDifferenceLimit = 24;
const differingBlocksLimit = 0.02;

function comparePictures(webPicture, nativePicture, where, shape, width) {
    const web = pngjs.PNG.sync.read(webPicture), native = pngjs.PNG.sync.read(readFileSync(nativePicture));
    const scale = nativeScaleOf(shape);
    if (web.width !== native.width || Math.abs(web.height - native.height) > 1) {
        fail(`${where}: the page's screenshot is ${web.width} x ${web.height}, natively ${native.width} x ${native.height}`);
        return;
    }
    const height = Math.min(web.height, native.height) - 1;
    const columns = Math.min(web.width, width ? Math.floor(width * scale) : web.width);
    const statusBarRows = Math.ceil(20 * scale);
    let blocks = 0, differing = 0;
    for (let top = statusBarRows; top + block <= height; top += block) {
        for (let left = 0; left + block <= columns; left += block) {
            const sums = [0, 0, 0];
            for (let y = top; y < top + block; ++y) {
                for (let x = left; x < left + block; ++x) {
                    const i = (y * web.width + x) * 4, j = (y * native.width + x) * 4;
                    for (let c = 0; c < 3; ++c)
                        sums[c] += web.data[i + c] - native.data[j + c];
                }
            }
            blocks += 1;
            if (Math.max(...sums.map(Math.abs)) / (block * block) > blockDifferenceLimit)
                differing += 1;
        }
    }
    if (differing / blocks > differingBlocksLimit) {
        const kept = nativePicture.replace('-native.png', '-page.png');
        writeFileSync(kept, webPicture);
        fail(`${where}: ${((100 * differing) / blocks).toFixed(1)} % of the page's blocks differ from the native screenshot (${kept}, ${nativePicture})`);
    }
}

// A screenshot of the page must show the application all the way down: no row of the page is
// black from edge to edge (where the old page left the bottom of a tall phone empty).
function checkFillsThePage(webPicture, where) {
    const web = pngjs.PNG.sync.read(webPicture);
    for (let y = 0; y < web.height; ++y) {
        let black = true;
        for (let x = 0; x < web.width && black; ++x) {
            const i = (y * web.width + x) * 4;
            black = web.data[i] < 8 && web.data[i + 1] < 8 && web.data[i + 2] < 8;
        }
        if (black) {
            fail(`${where}: row ${y} of ${web.height} of the page is black from edge to edge`);
            return;
        }
    }
}

function serve(folder) {
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
        '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
    const server = createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '') || 'index.html';
        const path = join(folder, name);
        if (name.includes('..') || !existsSync(path)) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
        response.end(readFileSync(path));
    });
    return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// Views must match one for one: class, frames within the tolerance, and as many subviews.
function compareTrees(web, native, where, path = '') {
    const here = `${where}: ${path}${native.class}`;
    if (web.class !== native.class) {
        fail(`${here}: the page shows ${web.class}`);
        return;
    }
    for (const key of ['frame', 'windowFrame']) {
        const a = web[key], b = native[key];
        if (a.some((value, i) => Math.abs(value - b[i]) > tolerance))
            fail(`${here}: ${key} [${a}] in the page, [${b}] natively`);
    }
    if (web.hidden !== native.hidden)
        fail(`${here}: hidden ${web.hidden} in the page, ${native.hidden} natively`);
    if (web.subviews.length !== native.subviews.length) {
        fail(`${here}: ${web.subviews.length} subviews in the page, ${native.subviews.length} natively`);
        return;
    }
    web.subviews.forEach((view, i) => compareTrees(view, native.subviews[i], where, `${path}${native.class}/`));
}

function chromiumPath() {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// What the page needs before its first frame, and the picture database it fetches afterwards.
const firstLoadFiles = ['index.html', 'kestrova.js', 'kestrova.wasm', 'kestrova.data'];
const laterFiles = ['kestrova.sqlitedb'];
const firstLoadLimit = 3e6;

function gzippedSize(folder, names) {
    return names.reduce((total, name) => total + gzipSync(readFileSync(join(folder, name)), { level: 9 }).length, 0);
}

async function load(page, address) {
    const started = Date.now();
    await page.goto(address);
    await page.waitForFunction(() => window.kestrova && window.kestrova.firstFrameTime() > 0, null, { timeout: 30000 });
    const firstFrame = await page.evaluate(() => kestrova.firstFrameTime());
    return { firstFrame, wall: Date.now() - started };
}

// The centre of the view showing the text, in the page's CSS pixels.
async function centerOnPage(page, text) {
    const center = await page.evaluate((shown) => kestrova.center(shown), text);
    return center && pagePoint(page, center);
}

// A point of the screen, in the page's CSS pixels.
async function pagePoint(page, point) {
    return page.evaluate((screenPoint) => {
        const canvas = document.querySelector('#canvas').getBoundingClientRect();
        const scale = canvas.width / 320;
        return [canvas.left + screenPoint[0] * scale, canvas.top + screenPoint[1] * scale];
    }, point);
}

async function tap(page, client, text) {
    let center = await centerOnPage(page, text);
    if (!center && await page.evaluate(() => kestrova.stack().length > 1)) {
        // The bars of a gallery or the eye chart have faded out: a tap on the screen brings them back.
        const middle = await pagePoint(page, [160, 240]);
        await touch(client, 'touchStart', middle);
        await touch(client, 'touchEnd', middle);
        await page.waitForTimeout(1000);
        center = await centerOnPage(page, text);
    }
    if (!center)
        return false;
    await touch(client, 'touchStart', center);
    await page.waitForTimeout(100);
    await touch(client, 'touchEnd', center);
    return true;
}

async function checkScreen(page, expectedStack, nativeTree, where) {
    const stack = await page.evaluate(() => kestrova.stack());
    if (JSON.stringify(stack) !== JSON.stringify(expectedStack))
        fail(`${where}: the stack is ${JSON.stringify(stack)}, expected ${JSON.stringify(expectedStack)}`);
    compareTrees(await page.evaluate(() => kestrova.tree()), nativeTree, where);
}

// A file saved in the documents folder before a touch ends must be there after a reload.
async function checkDocumentsSurviveReload(page, client, address, homeTree) {
    const saved = '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>type</key><integer>2</integer></dict></plist>\n';
    await page.evaluate((text) => Module.FS.writeFile('/documents/setting.pinfo', text), saved);
    const inert = [160, 10];
    await touch(client, 'touchStart', inert);
    await touch(client, 'touchEnd', inert);
    await page.waitForTimeout(1000);
    await load(page, address);
    const read = await page.evaluate(() => {
        try {
            return Module.FS.readFile('/documents/setting.pinfo', { encoding: 'utf8' });
        } catch (error) {
            return null;
        }
    });
    if (read !== saved)
        fail(`after a reload the documents folder holds ${JSON.stringify(read)} as setting.pinfo, not what was saved`);
    await page.waitForTimeout(settle * 1000);
    await checkScreen(page, expectedStacks.home, homeTree, 'home after a reload');
    console.log(`${failures ? '...' : 'ok'} the documents folder survives a reload`);
}

// The chart offers the card calibration while the page knows no density; the density measured is
// kept in the documents folder, and after a reload the chart's bar still states the distance
// worked out from it at the page's scale.
async function checkCalibrationSurvivesReload(page, client, address) {
    const titles = (view) => [view.title, view.text, ...view.subviews.flatMap(titles)].filter((text) => typeof text === 'string');
    const shown = async () => titles(await page.evaluate(() => kestrova.tree()));
    const openChart = async () => {
        for (const text of ['Eye Chart', 'OK']) {
            if (!await tap(page, client, text))
                fail(`calibration: no view shows "${text}"`);
            await page.waitForTimeout(settle * 1000);
        }
    };
    const hintPattern = /^Hold at (\d+) in \((\d+) cm\)$/;
    await openChart();
    if (!await tap(page, client, 'Calibrate for true size')) {
        fail(`calibration: the chart's bar shows ${JSON.stringify((await shown()).filter((text) => /Hold|Calibrate/.test(text)))}`);
        return;
    }
    await page.waitForTimeout(settle * 1000);
    const stack = await page.evaluate(() => kestrova.stack());
    if (stack[stack.length - 1] !== 'ScreenCalibrationViewController')
        fail(`calibration: the chart's hint opens ${JSON.stringify(stack)}`);
    for (let i = 0; i < 3; ++i) {
        await tap(page, client, 'Higher');
        await page.waitForTimeout(200);
    }
    const reading = (await shown()).find((text) => / pixels per inch$/.test(text));
    const ppi = reading && parseFloat(reading);
    await tap(page, client, 'Save');
    await page.waitForTimeout(settle * 1000);
    const scale = await page.evaluate(() => window.devicePixelRatio);
    const inches = (5 * scale) / ppi / Math.tan((5 / 60) * (Math.PI / 180));
    const expected = `Hold at ${Math.round(inches)} in (${Math.round(inches * 2.54)} cm)`;
    const hint = (await shown()).find((text) => hintPattern.test(text));
    if (hint !== expected)
        fail(`calibration: at ${ppi} ppi and ${scale} pixels per point the bar shows "${hint}", not "${expected}"`);
    await page.waitForTimeout(1000);
    await load(page, address);
    await page.waitForTimeout(settle * 1000);
    await openChart();
    const afterReload = (await shown()).find((text) => hintPattern.test(text) || text === 'Calibrate for true size');
    if (afterReload !== expected)
        fail(`calibration: after a reload the bar shows "${afterReload}", not "${expected}"`);
    await tap(page, client, 'Back');
    await page.waitForTimeout(settle * 1000);
    console.log(`${failures ? '...' : 'ok'} a card calibration (${ppi} ppi: "${expected}") survives a reload`);
}

// The check-up from the home menu to its summary on a display of known density (calibrated
// just before), its results found again under My Results after a reload, and Download saving
// them as the CSV the command line prints.
async function checkCheckupSurvivesReload(page, client, address) {
    const titles = (view) => [view.title, view.text, ...view.subviews.flatMap(titles)].filter((text) => typeof text === 'string');
    const shown = async () => titles(await page.evaluate(() => kestrova.tree()));
    const top = async () => (await page.evaluate(() => kestrova.stack())).at(-1);
    const press = async (text, wait = 300) => {
        if (!await tap(page, client, text)) {
            fail(`check-up: no view shows "${text}" on ${await top()}`);
            return false;
        }
        await page.waitForTimeout(wait);
        return true;
    };
    for (const text of ['Check-up', 'Start', 'No', 'Continue']) {
        if (!await press(text, settle * 1000))
            return;
    }
    for (let eye = 0; eye < 2; ++eye) {
        for (let letter = 0; letter < 5; ++letter) {
            if (!await press("Can't read", letter === 4 ? settle * 1000 : 300))
                return;
        }
        if (!await press('Continue', settle * 1000))
            return;
    }
    while (await top() === 'CheckupPlateViewController') {
        if (!await press((await shown()).includes('No path') ? 'No path' : 'Nothing', 200))
            return;
    }
    await page.waitForTimeout(settle * 1000);
    const summary = await shown();
    for (const line of ['Right eye: 1.10 logMAR (20/250)', 'Left eye: 1.10 logMAR (20/250)']) {
        if (!summary.includes(line))
            fail(`check-up: the summary does not show "${line}"`);
    }
    await press('Done', settle * 1000);
    await page.waitForTimeout(1000);
    await load(page, address);
    await page.waitForTimeout(settle * 1000);
    for (const text of ['Check-up', 'My Results']) {
        if (!await press(text, settle * 1000))
            return;
    }
    const rows = (await shown()).filter((text) => /^(Acuity|Color plates)/.test(text));
    if (rows.length !== 3)
        fail(`check-up: after a reload My Results lists ${JSON.stringify(rows)}`);
    const download = page.waitForEvent('download', { timeout: 5000 }).catch(() => null);
    await press('Download');
    const saved = await download;
    if (!saved) {
        fail('check-up: Download saved nothing');
    } else {
        const csv = readFileSync(await saved.path(), 'utf8').split('\n');
        if (csv[0] !== 'date,test,eye,correction,result,detail' || csv.filter((line) => /,acuity,(right|left),none,1\.10 logMAR/.test(line)).length !== 2)
            fail(`check-up: the downloaded CSV reads ${JSON.stringify(csv.slice(0, 4))}`);
    }
    for (const text of ['Back', 'Back'])
        await press(text, settle * 1000);
    console.log(`${failures ? '...' : 'ok'} the check-up's results survive a reload and download as CSV`);
}

// A tap made before the pictures have arrived waits for them instead of opening an empty gallery;
// on a wider phone, whose page shows each point over more than one CSS pixel.
async function checkTouchWaitsForPictures(browser, address, galleryTree) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
        isMobile: true, serviceWorkers: 'block' });
    try {
        const page = await context.newPage();
        page.on('pageerror', (error) => fail(`page error: ${error.message}`));
        const client = await context.newCDPSession(page);
        let release;
        const held = new Promise((done) => { release = done; });
        await page.route('**/kestrova.sqlitedb', async (route) => {
            await held;
            await route.continue();
        });
        await load(page, address);
        // 390 CSS pixels at 3 device pixels each: the screen at 3 device pixels per point, centred.
        const shownAt = await page.evaluate(() => {
            const box = document.querySelector('#canvas').getBoundingClientRect();
            return { perPoint: (box.width * window.devicePixelRatio) / 320, left: box.left, right: window.innerWidth - box.right };
        });
        if (Math.abs(shownAt.perPoint - 3) > 1e-6 || Math.abs(shownAt.left - shownAt.right) > 1)
            fail(`on the wider phone the screen is shown at ${shownAt.perPoint} device pixels per point, ${shownAt.left} and ${shownAt.right} CSS pixels from the sides`);
        if (!await tap(page, client, 'Color Test')) {
            fail('no view shows "Color Test" while the pictures load');
            return;
        }
        await page.waitForTimeout(settle * 1000);
        const waiting = await page.evaluate(() => kestrova.stack());
        if (JSON.stringify(waiting) !== JSON.stringify(expectedStacks.home))
            fail(`before the pictures arrived the stack is ${JSON.stringify(waiting)}`);
        release();
        await page.waitForTimeout(settle * 1000);
        await checkScreen(page, expectedStacks['plate gallery'], galleryTree, 'plate gallery once the pictures arrived');
        for (const [text, screen] of [['Home', 'home'], ['About', 'about']]) {
            if (!await tap(page, client, text))
                fail(`on the wider phone no view shows "${text}"`);
            await page.waitForTimeout(settle * 1000);
            const stack = await page.evaluate(() => kestrova.stack());
            if (JSON.stringify(stack) !== JSON.stringify(expectedStacks[screen]))
                fail(`on the wider phone "${text}" leads to ${JSON.stringify(stack)}`);
        }
    } finally {
        await context.close();
    }
    console.log(`${failures ? '...' : 'ok'} a tap waits for the pictures, and taps land where they are meant on a wider phone`);
}

// Once the service worker holds the page's files, the page opens and shows pictures offline.
async function checkOfflineStart(context, page, client, address, galleryTree) {
    const cached = await page.evaluate(async (expected) => {
        for (let attempt = 0; attempt < 100; ++attempt) {
            const names = await caches.keys();
            const kept = [];
            for (const name of names)
                kept.push(...(await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname.replace(/^\//, '')));
            if (expected.every((file) => kept.includes(file)))
                return true;
            await new Promise((done) => setTimeout(done, 100));
        }
        return false;
    }, [...firstLoadFiles, ...laterFiles]);
    if (!cached) {
        fail('the service worker did not keep the page\'s files');
        return;
    }
    await context.setOffline(true);
    try {
        await load(page, address);
        if (!await tap(page, client, 'Color Test')) {
            fail('offline: no view shows "Color Test"');
            return;
        }
        await page.waitForTimeout(settle * 1000);
        await checkScreen(page, expectedStacks['plate gallery'], galleryTree, 'plate gallery offline');
        await tap(page, client, 'Home');
        await page.waitForTimeout(settle * 1000);
    } finally {
        await context.setOffline(false);
    }
    console.log(`${failures ? '...' : 'ok'} the page opens offline`);
}

// Every step in the page and natively: the same stack, the same views within the tolerance, the
// same picture, and a page filled from top to bottom.
async function runSteps(page, client, native, shape) {
    for (let i = 0; i < steps.length; ++i) {
        const step = steps[i];
        const where = `${shape.name}: ${step.check}`;
        if (step.tap && !await tap(page, client, step.tap)) {
            fail(`${where}: no view shows "${step.tap}" in the page`);
            break;
        }
        if (step.swipe) {
            await page.evaluate(() => kestrova.longestTurn());
            await drag(page, client, step.swipe);
        }
        await page.waitForTimeout(settle * 1000);
        if (step.swipe)
            console.log(`${shape.name}: longest frame of the swipe: ${(await page.evaluate(() => kestrova.longestTurn())).toFixed(2)} ms of script`);
        const expected = expectedStacks[step.check];
        if (JSON.stringify(native[i].stack) !== JSON.stringify(expected))
            fail(`${where}: natively the stack is ${JSON.stringify(native[i].stack)}`);
        await checkScreen(page, expected, native[i].tree, where);
        const picture = await page.screenshot({ scale: 'css' });
        const screen = await page.locator('#canvas').boundingBox();
        comparePictures(await page.screenshot({ scale: 'css', clip: screen }), native[i].picture, where, shape, step.pictureWidth);
        checkFillsThePage(picture, where);
        const tree = await page.evaluate(() => kestrova.tree());
        if (step.swipe) {
            const shows = (text) => typeof text === 'string' && text.startsWith('Color Test:');
            const title = (view) => [view.title, view.text].find(shows) || view.subviews.map(title).find(Boolean);
            const shown = title(tree), nativeTitle = title(native[i].tree);
            if (shown !== nativeTitle)
                fail(`${where}: the page's title is "${shown}", natively "${nativeTitle}"`);
            // The swipe must page on wherever the build's gallery has plates to page through.
            if (nativeTitle === undefined)
                console.log(`skipped: the plate gallery of this build shows no page count, so "Color Test: 2/N" cannot be checked`);
            else if (!/^Color Test: 2\/[1-9][0-9]*$/.test(shown || ''))
                fail(`${where}: the title is "${shown}", not "Color Test: 2/N"`);
        }
        console.log(`${failures ? '...' : 'ok'} ${where}`);
    }
}

// What a screen reader finds in the page: the mirror's roles and names.
async function accessibleNames(page, role) {
    return page.getByRole(role).evaluateAll((elements) => elements.map((element) => element.textContent));
}

async function expectAccessible(page, where, role, names) {
    const found = await accessibleNames(page, role);
    for (const name of names) {
        if (!found.includes(name))
            fail(`${where}: a screen reader finds no ${role} "${name}" (it finds ${JSON.stringify(found)})`);
    }
}

// The screen readers' mirror on the home menu and a gallery; pressing its buttons presses the
// screen's own; a plate's answer stays out of it.
async function checkScreenReaderMirror(page, client, shape) {
    const where = `${shape.name}: screen reader`;
    await expectAccessible(page, `${where}, home menu`, 'button', ['Eye Chart', 'Color Test', 'Color IQ', 'Vision Illusion', 'About']);
    await expectAccessible(page, `${where}, home menu`, 'heading', ['Kestrova']);
    if ((await page.getByRole('button', { name: 'Vision Illusion', exact: true }).count()) !== 1)
        fail(`${where}: the home menu's "Vision Illusion" is not one button`);
    await page.getByRole('button', { name: 'Vision Illusion', exact: true }).press('Enter');
    await page.waitForTimeout(settle * 1000);
    const stack = await page.evaluate(() => kestrova.stack());
    if (JSON.stringify(stack) !== JSON.stringify(expectedStacks['illusion gallery']))
        fail(`${where}: pressing "Vision Illusion" through the mirror leads to ${JSON.stringify(stack)}`);
    await expectAccessible(page, `${where}, illusion gallery`, 'button', ['Home', 'List', 'Previous', 'Next', 'Play']);
    const headings = await accessibleNames(page, 'heading');
    if (!headings.some((name) => /^Vision Illusion: 1\/[0-9]+$/.test(name)))
        fail(`${where}: the illusion gallery's title is no heading (${JSON.stringify(headings)})`);
    await page.getByRole('button', { name: 'Home', exact: true }).press('Enter');
    await page.waitForTimeout(settle * 1000);

    // A plate turned to its answer: the answer is on the screen, but not in the mirror.
    await tap(page, client, 'Color Test');
    await page.waitForTimeout(settle * 1000);
    const middle = await pagePoint(page, [160, screenHeightOf(shape) / 2]);
    for (let i = 0; i < 2; ++i) {
        await touch(client, 'touchStart', middle);
        await touch(client, 'touchEnd', middle);
        await page.waitForTimeout(80);
    }
    await page.waitForTimeout(settle * 1000);
    const answers = [];
    const collect = (view) => {
        if (view.class === 'ColorTestImageBrowseView')
            collectTexts(view, answers);
        view.subviews.forEach(collect);
    };
    collect(await page.evaluate(() => kestrova.tree()));
    const mirrored = await page.locator('#accessible').textContent();
    if (!answers.length)
        fail(`${where}: the plate did not turn to its answer`);
    for (const answer of answers) {
        if (mirrored.includes(answer))
            fail(`${where}: a screen reader can read the plate's answer "${answer}"`);
    }
    await tap(page, client, 'Home');
    await page.waitForTimeout(settle * 1000);
    console.log(`${failures ? '...' : 'ok'} ${where}: the mirror lists the buttons, texts and titles, presses them, and keeps the answers`);
}

function collectTexts(view, texts) {
    if (typeof view.text === 'string' && view.text)
        texts.push(view.text);
    view.subviews.forEach((subview) => collectTexts(subview, texts));
}

// Turned sideways, the page shows its notice instead of the screen; turned back, the screen is as
// it was: the gallery's page, the board's arrangement.
async function checkSideways(page, client, shape) {
    const where = `${shape.name}: sideways`;
    const upright = { width: shape.width, height: shape.height };
    const views = (tree) => JSON.stringify(tree, (key, value) => (key === 'alpha' || key === 'hidden' ? undefined : value));
    for (const [text, screen] of [['Color Test', 'plate gallery'], ['Color IQ', 'color ordering']]) {
        await tap(page, client, text);
        await page.waitForTimeout(settle * 1000);
        if (screen === 'plate gallery') {
            await drag(page, client, swipe);
        } else {
            // One block of the first column two slots down.
            const y = 10 + (screenHeightOf(shape) - 480) / 2 + 79.5;
            await drag(page, client, { from: [291.5, y], to: [291.5, y + 100], seconds: 0.3, steps: 10 });
        }
        // Quickly, before the gallery's bars fade out five seconds after it opened.
        await page.waitForTimeout(1000);
        const before = views(await page.evaluate(() => kestrova.tree()));
        await page.setViewportSize({ width: shape.height, height: shape.width });
        await page.waitForTimeout(300);
        if (!await page.locator('#upright').isVisible())
            fail(`${where}, ${screen}: no notice to turn the phone upright`);
        if (await page.locator('#canvas').isVisible())
            fail(`${where}, ${screen}: the screen is still shown`);
        const notice = pngjs.PNG.sync.read(await page.screenshot({ scale: 'css' }));
        if (notice.width !== shape.height)
            fail(`${where}: the sideways screenshot is ${notice.width} wide`);
        await page.setViewportSize(upright);
        await page.waitForTimeout(800);
        if (await page.locator('#upright').isVisible())
            fail(`${where}, ${screen}: the notice stays once the phone is upright`);
        const after = views(await page.evaluate(() => kestrova.tree()));
        if (after !== before)
            fail(`${where}, ${screen}: the screen changed while the phone was sideways`);
        const stack = await page.evaluate(() => kestrova.stack());
        if (JSON.stringify(stack) !== JSON.stringify(expectedStacks[screen]))
            fail(`${where}, ${screen}: back upright the stack is ${JSON.stringify(stack)}`);
        await tap(page, client, screen === 'plate gallery' ? 'Home' : 'Back');
        await page.waitForTimeout(settle * 1000);
    }
    console.log(`${failures ? '...' : 'ok'} ${where}: a notice instead of the screen, and back as it was`);
}

// The page leaves the status bar to the phone: its strip shows no clock, each column the colour the
// screen's top has there.
function checkStatusStrip(webPicture, where, shape) {
    const web = pngjs.PNG.sync.read(webPicture);
    const below = Math.ceil(20 * nativeScaleOf(shape)) + 1;
    for (let x = 4; x < web.width; x += 8) {
        for (let y = 0; y < below - 1; ++y) {
            const i = (y * web.width + x) * 4, j = (below * web.width + x) * 4;
            if ([0, 1, 2].some((c) => Math.abs(web.data[i + c] - web.data[j + c]) > 24)) {
                fail(`${where}: the status bar's strip at ${x}, ${y} is not the colour of the screen's top below it`);
                return;
            }
        }
    }
}

// A tall phone: the page's screen takes the viewport's shape, then the steps, the mirror and the
// sideways notice.
// A new phone in the browser with its page and touch channel; the caller closes its context.
async function newPhone(browser, options) {
    const context = await browser.newContext({ hasTouch: true, isMobile: true, serviceWorkers: 'block', ...options });
    const page = await context.newPage();
    page.on('pageerror', (error) => fail(`page error: ${error.message}`));
    return { context, page, client: await context.newCDPSession(page) };
}

async function checkPhoneShape(browser, address, shape, native) {
    const { context, page, client } = await newPhone(browser, { viewport: { width: shape.width, height: shape.height },
        deviceScaleFactor: shape.deviceScale });
    try {
        await load(page, address);
        await page.waitForTimeout(settle * 1000);
        const height = await page.evaluate(() => kestrova.screenHeight());
        if (height !== screenHeightOf(shape))
            fail(`${shape.name}: the screen is ${height} points high, not ${screenHeightOf(shape)}`);
        const canvas = await page.locator('#canvas').boundingBox();
        // At a whole number of device pixels per point, centred, down to the page's bottom.
        if (Math.abs(canvas.width - 320 * pointsToCssOf(shape)) > 0.5 || Math.abs(canvas.x - (shape.width - canvas.width) / 2) > 0.5
            || shape.height - (canvas.y + canvas.height) > 1)
            fail(`${shape.name}: the screen takes ${JSON.stringify(canvas)} of the page`);
        checkStatusStrip(await page.screenshot({ scale: 'css' }), `${shape.name}: home`, shape);
        await runSteps(page, client, native, shape);
        await checkScreenReaderMirror(page, client, shape);
        await checkSideways(page, client, shape);
    } finally {
        await context.close();
    }
}

// A drag between two points of the screen, in even steps.
async function drag(page, client, { from: start, to: end, seconds, steps: moves }) {
    const from = await pagePoint(page, start), to = await pagePoint(page, end);
    await touch(client, 'touchStart', from);
    for (let m = 1; m <= moves; ++m) {
        await page.waitForTimeout((seconds * 1000) / moves);
        await touch(client, 'touchMove', [from[0] + ((to[0] - from[0]) * m) / moves, from[1] + ((to[1] - from[1]) * m) / moves]);
    }
    await touch(client, 'touchEnd', to);
}

async function touch(client, type, point) {
    await client.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: point[0], y: point[1], id: 1 }] });
}

// The texts of the visible views of a tree, front to back.
function shownTexts(tree) {
    const texts = [];
    const visit = (view) => {
        if (view.hidden || view.alpha === 0)
            return;
        if (view.text)
            texts.push(view.text);
        (view.subviews || []).forEach(visit);
    };
    visit(tree);
    return texts;
}

// A browser set to German opens the page in German: the home menu's buttons, and a gallery's
// page with its German title and description over the same picture database.
async function checkGermanPage(browser, address) {
    const { context, page, client } = await newPhone(browser, { viewport: { width: 320, height: 480 }, deviceScaleFactor: 2, locale: 'de-DE' });
    try {
        await load(page, address);
        await page.waitForTimeout(settle * 1000);
        const shown = async () => shownTexts(await page.evaluate(() => kestrova.tree()));
        const expect = (texts, wanted, where) => {
            for (const text of wanted) {
                if (!texts.some((shownText) => shownText.startsWith(text)))
                    fail(`in German, ${where} shows no "${text}": ${JSON.stringify(texts.slice(0, 12))}`);
            }
        };
        const home = await shown();
        expect(home, ['Sehtafel', 'Farbtafeln', 'Täuschungen'], 'the home menu');
        if (home.includes('Color Test'))
            fail('in German, the home menu still shows "Color Test"');
        if (!await tap(page, client, 'Täuschungen')) {
            fail('in German, no view shows "Täuschungen"');
            return;
        }
        await page.waitForTimeout(settle * 1000);
        // Two taps turn the first illusion over to its explanation.
        const middle = await pagePoint(page, [160, 240]);
        for (let i = 0; i < 2; ++i) {
            await touch(client, 'touchStart', middle);
            await page.waitForTimeout(100);
            await touch(client, 'touchEnd', middle);
        }
        await page.waitForTimeout(settle * 1000);
        expect(await shown(), ['Simultankontrast', 'Vergleichen Sie die beiden kleinen Quadrate'], 'the first illusion');
    } finally {
        await context.close();
    }
    console.log(`${failures ? '...' : 'ok'} the page in German shows German menus and gallery texts`);
}

async function main() {
    const pictures = mkdtempSync(join(tmpdir(), 'kestrova-screens-'));
    const native = shapes.map((shape) => nativeAnswers(pictures, shape));
    const server = await serve(webFolder);
    const address = `http://127.0.0.1:${server.address().port}/index.html`;
    const profile = mkdtempSync(join(tmpdir(), 'kestrova-chromium-'));
    // A fresh profile folder (Playwright passes it as --user-data-dir).
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'];
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox');
    const context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath(), args, headless: true,
        viewport: { width: 320, height: 480 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    const browser = await chromium.launch({ executablePath: chromiumPath(), args, headless: true });
    try {
        const page = context.pages()[0] || await context.newPage();
        page.on('pageerror', (error) => fail(`page error: ${error.message}`));
        const client = await context.newCDPSession(page);
        const { firstFrame, wall } = await load(page, address);
        console.log(`first frame ${firstFrame.toFixed(0)} ms after navigation (${wall} ms wall)`);
        const firstLoad = gzippedSize(webFolder, firstLoadFiles);
        console.log(`first load ${(firstLoad / 1e6).toFixed(2)} MB gzipped, then the pictures ${(gzippedSize(webFolder, laterFiles) / 1e6).toFixed(2)} MB`);
        if (firstLoad > firstLoadLimit)
            fail(`the first load is ${firstLoad} bytes gzipped, over ${firstLoadLimit}`);
        // What a phone needs to add the page to its home screen: the manifest, its icons, the worker.
        const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
        for (const error of installabilityErrors)
            fail(`the page cannot be added to a home screen: ${error.errorId} ${JSON.stringify(error.errorArguments)}`);

        await runSteps(page, client, native[0], shapes[0]);
        const nativeTree = (answers, check) => answers[steps.findIndex((step) => step.check === check)].tree;
        await checkDocumentsSurviveReload(page, client, address, nativeTree(native[0], 'home'));
        await checkCalibrationSurvivesReload(page, client, address);
        await checkCheckupSurvivesReload(page, client, address);
        await checkOfflineStart(context, page, client, address, nativeTree(native[0], 'plate gallery'));
        for (let i = 1; i < shapes.length; ++i)
            await checkPhoneShape(browser, address, shapes[i], native[i]);
        await checkTouchWaitsForPictures(browser, address, nativeTree(native[1], 'plate gallery'));
        await checkGermanPage(browser, address);
    } finally {
        await browser.close();
        await context.close();
        server.close();
        rmSync(profile, { recursive: true, force: true });
    }
    if (!failures)
        rmSync(pictures, { recursive: true, force: true });
    if (failures) {
        console.error(`${failures} failure(s)`);
        process.exit(1);
    }
    console.log('all steps match the native build');
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
