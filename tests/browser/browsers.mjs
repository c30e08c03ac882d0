// The three browser engines a school meets, behind one small interface, so that the page's
// tests read the same in each: Chromium (puppeteer-core over the DevTools protocol), Firefox
// (puppeteer-core over WebDriver BiDi, Debian's firefox-esr) and WebKit (WebKitGTK's
// WebKitWebDriver, driven by selenium-webdriver; it needs a display, so its tests run under
// xvfb-run).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import puppeteer from 'puppeteer-core';
import { Builder, By } from 'selenium-webdriver';

export const step = 60_000;

const asRoot = process.getuid && process.getuid() === 0;

// A page as the tests use it. `evaluate` takes a function and JSON-able arguments, runs it in
// the page and returns its (awaited) result.
class puppeteerPage {
    constructor(page) {
        this.page = page;
    }

    async goto(address) {
        await this.page.goto(address);
    }

    // Loads the page again, as the browser's Reload does (a browser may keep what its form held).
    async reload() {
        await this.page.reload();
    }

    evaluate(fn, ...args) {
        return this.page.evaluate(fn, ...args);
    }

    async waitFor(fn, ...args) {
        const handle = await this.page.waitForFunction(fn, { timeout: step, polling: 100 }, ...args);
        return handle.jsonValue();
    }

    click(selector) {
        return this.page.click(selector);
    }

    // A key pressed where the focus is; `Control+c` style for a combination.
    async press(keys) {
        const parts = keys.split('+');
        const key = parts.pop();
        for (const modifier of parts) {
            await this.page.keyboard.down(modifier);
        }
        await this.page.keyboard.press(key);
        for (const modifier of parts.reverse()) {
            await this.page.keyboard.up(modifier);
        }
    }

    setSize(width, height) {
        return this.page.setViewport({ width, height });
    }

    screenshot(path) {
        return this.page.screenshot({ path });
    }

    // The page as printed, on A4 (Chromium only: its DevTools protocol prints).
    pdf() {
        return this.page.pdf({ format: 'A4', preferCSSPageSize: true });
    }

    // Lets downloads land in `folder` (Chromium only: its DevTools protocol says where).
    async downloadTo(folder) {
        const session = await this.page.createCDPSession();
        await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    }

    // Runs before any script of every document the page loads (Chromium and Firefox only).
    beforeEveryDocument(fn) {
        return this.page.evaluateOnNewDocument(fn);
    }

    close() {
        return this.page.close();
    }
}

class seleniumPage {
    constructor(driver, endDriver) {
        this.driver = driver;
        this.endDriver = endDriver;
    }

    async goto(address) {
        await this.driver.get(address);
    }

    async reload() {
        await this.driver.navigate().refresh();
    }

    evaluate(fn, ...args) {
        return this.driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args);
    }

    async waitFor(fn, ...args) {
        let result;
        await this.driver.wait(async () => {
            result = await this.evaluate(fn, ...args);
            return Boolean(result);
        }, step);
        return result;
    }

    async click(selector) {
        await (await this.driver.findElement(By.css(selector))).click();
    }

    async press(keys) {
        const names = { Control: '\uE009', Enter: '\uE007', Tab: '\uE004', ArrowRight: '\uE014' };
        const parts = keys.split('+').map((part) => names[part] ?? part);
        let actions = this.driver.actions();
        for (const part of parts) {
            actions = actions.keyDown(part);
        }
        for (const part of parts.reverse()) {
            actions = actions.keyUp(part);
        }
        await actions.perform();
    }

    async setSize(width, height) {
        await this.driver.manage().window().setRect({ width, height });
    }

    async screenshot() {}

    async close() {
        if (!this.endDriver) {
            return;
        }
        try {
            await this.driver.quit();
        } finally {
            this.endDriver();
            this.endDriver = null;
        }
    }
}

// Serves a folder over plain HTTP on a free port of 127.0.0.1, as any static host would;
// resolves to the server process and its port.
export function serve(folder) {
    return new Promise((resolve, reject) => {
        const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder], {
            stdio: ['ignore', 'pipe', 'ignore'],
        });
        let heard = '';
        server.stdout.on('data', (data) => {
            heard += data;
            const found = /port (\d+)/.exec(heard);
            if (found) {
                resolve({ server, port: Number(found[1]) });
            }
        });
        server.on('error', reject);
        server.on('exit', (status) => reject(new Error(`http.server ended with ${status}`)));
    });
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
        server.on('error', reject);
    });
}

async function waitForPort(port) {
    for (let tries = 0; tries < 200; ++tries) {
        try {
            const response = await fetch(`http://127.0.0.1:${port}/status`);
            if (response.ok) {
                return;
            }
        } catch {
            // not listening yet
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error(`WebKitWebDriver did not listen on port ${port}`);
}

// A WebKit page: a MiniBrowser window in a session of a WebKitWebDriver of its own. Now and
// then the driver never answers a new session (seen about once in twenty starts here); such a
// driver is ended with its browser and another started, so that one stuck start fails no test.
const sessionWait = 30_000;
const sessionTries = 3;

async function webkitPage() {
    for (let attempt = 1; ; ++attempt) {
        // Started on 127.0.0.1 explicitly: its default, "local", may answer on ::1 only. In a
        // process group of its own, so that its browser ends with it.
        const port = await freePort();
        const driverProcess = spawn(process.env.CELLSIM_WEBKITDRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
            stdio: 'ignore',
            detached: true,
        });
        const endDriver = () => {
            try {
                process.kill(-driverProcess.pid, 'SIGKILL');
            } catch {
                // already ended
            }
        };
        await waitForPort(port);
        const session = new Builder()
            .usingServer(`http://127.0.0.1:${port}`)
            .withCapabilities({
                browserName: 'MiniBrowser',
                'webkitgtk:browserOptions': {
                    binary: process.env.CELLSIM_MINIBROWSER,
                    args: ['--automation'],
                },
            })
            .build();
        let timer;
        const driver = await Promise.race([
            session,
            new Promise((resolve) => {
                timer = setTimeout(() => resolve(null), sessionWait);
            }),
        ]).finally(() => clearTimeout(timer));
        if (driver) {
            return new seleniumPage(driver, endDriver);
        }
        session.catch(() => {});
        endDriver();
        if (attempt === sessionTries) {
            throw new Error(`WebKitWebDriver started no session in ${sessionTries} tries of ${sessionWait / 1000} s`);
        }
    }
}

// Opens one of the engines: 'chromium', 'firefox' or 'webkit'. Host names resolve to this
// machine where the engine can: Chromium by `hostRules`, Firefox by `localNames`. Returns
// { name, newPage(), close() }.
export async function openBrowser(name, { hostRules, localNames } = {}) {
    if (name === 'chromium' || name === 'firefox') {
        const profile = mkdtempSync(join(tmpdir(), `cellsim-${name}-`));
        const browser = await puppeteer.launch(
            name === 'chromium'
                ? {
                      browser: 'chrome',
                      executablePath: process.env.CELLSIM_CHROMIUM,
                      headless: true,
                      userDataDir: profile,
                      args: [
                          ...(hostRules ? [`--host-resolver-rules=${hostRules}`] : []),
                          '--disable-background-networking',
                          '--disable-component-update',
                          // Chromium's sandbox refuses to start as root, as in a CI container.
                          ...(asRoot ? ['--no-sandbox'] : []),
                      ],
                  }
                : {
                      browser: 'firefox',
                      executablePath: process.env.CELLSIM_FIREFOX,
                      headless: true,
                      userDataDir: profile,
                      extraPrefsFirefox: {
                          'network.proxy.type': 0,
                          ...(localNames ? { 'network.dns.localDomains': localNames.join(',') } : {}),
                      },
                  },
        );
        return {
            name,
            async newPage() {
                return new puppeteerPage(await browser.newPage());
            },
            async close() {
                await browser.close();
                rmSync(profile, { recursive: true, force: true });
            },
        };
    }
    if (name === 'webkit') {
        const pages = [];
        return {
            name,
            async newPage() {
                const page = await webkitPage();
                pages.push(page);
                return page;
            },
            async close() {
                await Promise.allSettled(pages.map((page) => page.close()));
            },
        };
    }
    throw new Error(`no such engine: ${name}`);
}
