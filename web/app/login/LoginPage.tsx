import { Suspense, useCallback, useEffect, useRef, useState } from "react";
import logoUrl from "@/assets/korvinel-logo.svg";
import { lazyScreen } from "@/ui/merge-class-names";
import { toast } from "@/ui/use-toast";
import { login } from "../auth/auth";
import type { AuthSession } from "../auth/session";
import { LoginCarouselSlides, SlideIndicator, SlideLines, useCarousel } from "./LoginCarousel";
import { LoginForm, type LoginFormActions, type LoginFormState, type LoginMode } from "./LoginForm";
import {
  LOCKOUT_MS,
  MAX_FAILED_ATTEMPTS,
  failedAttemptMessage,
  secondsLeft,
} from "./loginAttempts";

// The terms dialog (with the dialog and scroll-area kit) loads when it is
// first opened.
const TermsDialog = lazyScreen(async () => (await import("./TermsDialog")).TermsDialog);

export interface LoginPageProps {
  onLoginSuccess: (user: AuthSession) => void;
  /** For tests: the sign-in call. */
  signIn?: typeof login;
}

/** The sign-in page, in a narrow layout below 768 px and a wide one from it. */
export function LoginPage({ onLoginSuccess, signIn = login }: LoginPageProps) {
  const [mode, setMode] = useState<LoginMode>("staff");
  const [username, setUsername] = useState("");
  const [password, setPassword] = useState("");
  const [showPassword, setShowPassword] = useState(false);
  const [isLoading, setIsLoading] = useState(false);
  const [failedAttempts, setFailedAttempts] = useState(0);
  const [lockoutUntil, setLockoutUntil] = useState<number | null>(null);
  const [remainingSeconds, setRemainingSeconds] = useState(0);
  const [termsAccepted, setTermsAccepted] = useState(false);
  const [termsOpen, setTermsOpen] = useState(false);
  // Kept once opened, so that closing it plays its closing.
  const [termsShown, setTermsShown] = useState(false);
  if (termsOpen && !termsShown) setTermsShown(true);
  const carousel = useCarousel();
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  useEffect(() => {
    if (lockoutUntil === null) return;
    const timer = setInterval(() => {
      const left = secondsLeft(lockoutUntil, Date.now());
      setRemainingSeconds(left);
      if (left <= 0) {
        clearInterval(timer);
        setLockoutUntil(null);
        setFailedAttempts(0);
        setRemainingSeconds(0);
      }
    }, 1000);
    return () => clearInterval(timer);
  }, [lockoutUntil]);

  const locked = lockoutUntil !== null;

  const submit = useCallback(async () => {
    if (!termsAccepted || locked || isLoading) return;
    setIsLoading(true);
    try {
      const result = await signIn(username, password);
      if (result.success && result.user) {
        setFailedAttempts(0);
        setLockoutUntil(null);
        onLoginSuccess(result.user);
        toast({
          title: "Login successful",
          description: `Welcome ${result.user.username} (${result.user.role})`,
        });
        return;
      }
      const attempts = failedAttempts + 1;
      setFailedAttempts(attempts);
      if (attempts >= MAX_FAILED_ATTEMPTS) {
        setLockoutUntil(Date.now() + LOCKOUT_MS);
        setRemainingSeconds(LOCKOUT_MS / 1000);
      }
      toast({
        title: "Login failed",
        description: failedAttemptMessage(result.error, attempts),
        variant: "destructive",
      });
    } catch (error) {
      console.error("Sign-in failed:", error);
      toast({
        title: "Login failed",
        description: "An error occurred. Please try again.",
        variant: "destructive",
      });
    } finally {
      if (mounted.current) setIsLoading(false);
    }
  }, [
    failedAttempts,
    isLoading,
    locked,
    onLoginSuccess,
    password,
    signIn,
    termsAccepted,
    username,
  ]);

  const state: LoginFormState = {
    mode,
    username,
    password,
    showPassword,
    isLoading,
    locked,
    remainingSeconds,
    termsAccepted,
  };
  const actions: LoginFormActions = {
    setUsername,
    setPassword,
    toggleShowPassword: () => setShowPassword((shown) => !shown),
    setTermsAccepted,
    switchMode: () => setMode((current) => (current === "staff" ? "admin" : "staff")),
    openTerms: () => setTermsOpen(true),
    submit: () => void submit(),
  };

  return (
    <div className="min-h-screen bg-[#1e1a24] text-white" data-testid="page-login">
      {/* Narrow layout */}
      <div className="flex min-h-screen flex-col md:hidden">
        <div className="relative min-h-[45vh] overflow-hidden">
          <LoginCarouselSlides clock={carousel} />
          <div className="absolute inset-0 bg-gradient-to-b from-purple-900/70 via-purple-800/50 to-[#1e1a24]" />
          <div className="relative flex min-h-[45vh] flex-col items-center justify-center gap-3 px-6 text-center">
            <img src={logoUrl} alt="Korvinel Gaming Logo" className="h-20 w-20" />
            <h1 className="text-2xl font-bold">Korvinel Gaming</h1>
            <SlideLines clock={carousel} layout="narrow" />
          </div>
        </div>
        <svg
          aria-hidden="true"
          viewBox="0 0 1440 80"
          preserveAspectRatio="none"
          className="-mt-px block h-10 w-full text-[#1e1a24]"
        >
          <path
            fill="currentColor"
            d="M0,40 C240,80 480,0 720,32 C960,64 1200,16 1440,40 L1440,80 L0,80 Z"
          />
        </svg>
        <div className="mx-auto w-full max-w-md flex-1 px-6 pb-10">
          <LoginForm state={state} actions={actions} layout="narrow" />
          <div className="mt-8 flex justify-center">
            <SlideIndicator clock={carousel} />
          </div>
        </div>
      </div>

      {/* Wide layout */}
      <div className="hidden min-h-screen md:flex">
        <div className="relative w-1/2 overflow-hidden">
          <LoginCarouselSlides clock={carousel} />
          <div className="absolute inset-0 bg-gradient-to-t from-black/90 via-black/40 to-black/30" />
          <div className="absolute left-8 top-8 flex items-center gap-3">
            <img src={logoUrl} alt="Korvinel Gaming Logo" className="h-12 w-12" />
            <span className="text-xl font-bold">Korvinel Gaming</span>
          </div>
          <div className="absolute bottom-10 left-8 right-8 space-y-4">
            <SlideLines clock={carousel} layout="wide" />
            <p className="text-gray-300">Streamline your gaming center operations</p>
            <SlideIndicator clock={carousel} />
          </div>
        </div>
        <div className="flex w-1/2 items-center justify-center px-8">
          <div className="w-full max-w-md">
            <LoginForm state={state} actions={actions} layout="wide" />
          </div>
        </div>
      </div>

      {termsShown && (
        <Suspense fallback={null}>
          <TermsDialog open={termsOpen} onOpenChange={setTermsOpen} />
        </Suspense>
      )}
    </div>
  );
}

export default LoginPage;
